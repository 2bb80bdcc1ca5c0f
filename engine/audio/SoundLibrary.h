#pragma once

#include "engine/audio/Synth.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named sounds: each name has a recipe, run the first time the sound is asked for and kept from then on.
// Main thread only.
class SoundLibrary {
public:
    using Recipe = std::function<Sound()>;

    // Replaces any earlier recipe of that name and forgets its clip.
    void add(std::string name, Recipe recipe);
    bool has(std::string_view name) const;
    // The clip is named after the entry; null for an unknown name.
    ClipPtr get(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    struct Entry {
        Recipe recipe;
        mutable ClipPtr clip;
    };
    std::map<std::string, Entry, std::less<>> entries_;
};

// The engine's own interface sounds: "click" (a button), "clang" (a hammer on metal), "coin" and "error"
// (a refusal, such as not enough to pay).
void addBasicSounds(SoundLibrary& library);

}  // namespace engine
