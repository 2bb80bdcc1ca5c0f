#pragma once

#include <array>
#include <string_view>

// The names of the sounds the game code asks for itself (the scene names the rest); content/ makes
// them.
namespace game::soundname {

inline constexpr int kMusicTracks = 5;
// 0: the forge; 1-4: the raid tracks.
inline constexpr std::array<std::string_view, kMusicTracks> kMusic{"bgm forge", "bgm raid 1", "bgm raid 2",
                                                                   "bgm raid 3", "bgm raid 4"};
inline constexpr std::string_view kNotEnoughMedal = "not enough medal";

}  // namespace game::soundname
