#pragma once

#include <array>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"

namespace game {

// The game's own sounds, made by the synthesiser: every named effect sound, the refusal clip and the
// music. Made once per Runtime, it adds their recipes to the audio system's sound library, where each
// is synthesised the first time it is asked for.
class GameSounds : public engine::Service {
public:
    static constexpr int kMusicTracks = 5;
    // 0: the forge; 1-4: the raid tracks.
    static constexpr std::array<std::string_view, kMusicTracks> kMusic{"bgm forge", "bgm raid 1", "bgm raid 2",
                                                                       "bgm raid 3", "bgm raid 4"};
    static constexpr std::string_view kNotEnoughMedal = "not enough medal";

    explicit GameSounds(engine::Runtime& runtime);

    // Null outside [0, kMusicTracks).
    engine::ClipPtr music(int track) const;
    engine::ClipPtr notEnoughMedal() const;

private:
    engine::Runtime& runtime_;
};

}  // namespace game
