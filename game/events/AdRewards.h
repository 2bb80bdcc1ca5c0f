#pragma once

#include <cstdint>

namespace game {

// What a rewarded video pays once its success popup is confirmed. The popups that offer and grant
// them write their amounts from these.
inline constexpr double kBuffRewardMinutes = 10;  // of the double-ability buff
inline constexpr int32_t kGemRewardGems = 7;
inline constexpr int32_t kBoxRewardMedals = 5'000;  // the surprise box's
inline constexpr int32_t kSmallMedalReward = 500;   // of ClickConfirmRewardAdsSee(2), which no popup offers

}  // namespace game
