#pragma once

#include "engine/audio/Synth.h"
#include "engine/core/JoiningThread.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named sounds: each name has a recipe, run the first time the sound is asked for and kept from then on,
// centred (Sound::centre), so that no offset builds up where they overlap. Main thread only.
class SoundLibrary {
public:
    using Recipe = std::function<Sound()>;
    enum class Making { OnFirstUse, Later };
    // How clips made Later are made: when their samples are first read (nothing is heard), on a
    // worker thread (a real-time device), or at once (a file, which must not miss their start).
    enum class LaterMaking { WhenRead, OnWorker, AtOnce };

    // Replaces any earlier recipe of that name and forgets its clip. A recipe made Later (a tune of
    // many seconds) gives its clip at once and makes it as setLaterMaking says.
    void add(std::string name, Recipe recipe, Making making = Making::OnFirstUse);
    // Clips already given out and not made yet are made from then on as told.
    void setLaterMaking(LaterMaking making);
    // The clips made on first use so far, by name. A library of the same recipes (the game started
    // again in the same process) takes them with reuse() rather than make them again.
    using Made = std::map<std::string, ClipPtr, std::less<>>;
    Made madeOnFirstUse() const;
    // Takes the clips of the names it makes on first use and has not made yet.
    void reuse(const Made& clips);
    bool has(std::string_view name) const;
    // The clip is named after the entry; null for an unknown name.
    ClipPtr get(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    struct Entry {
        Recipe recipe;
        Making making;
        mutable ClipPtr clip;
    };
    void makeAsTold(const ClipPtr& clip) const;

    std::map<std::string, Entry, std::less<>> entries_;
    LaterMaking laterMaking_ = LaterMaking::WhenRead;
    // Declared last: joined first, before the clips they make go.
    mutable std::vector<JoiningThread> workers_;
};

// The engine's own interface sounds: "click" (a button), "clang" (a hammer on metal), "coin" and "error"
// (a refusal, such as not enough to pay).
void addBasicSounds(SoundLibrary& library);

}  // namespace engine
