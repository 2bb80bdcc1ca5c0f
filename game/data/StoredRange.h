#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <type_traits>

#include "game/data/StringDataScript.h"

namespace game {

// The valid values of one stored value: a number outside reads as the nearest valid one, a float
// that is not a number (or infinite) as the key's default, and so does a text longer than its
// field can ever hold.
struct StoredRange {
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    std::size_t longestText = std::numeric_limits<std::size_t>::max();

    bool any() const {
        return std::isinf(low) && std::isinf(high) && longestText == std::numeric_limits<std::size_t>::max();
    }

    template <class T>
    T apply(const T& value, const T& fallback) const {
        if constexpr (std::is_same_v<T, int>) {
            return static_cast<int>(std::clamp(static_cast<double>(value), low, high));
        } else if constexpr (std::is_same_v<T, float>) {
            if (any()) return value;
            if (!std::isfinite(value)) return fallback;
            return static_cast<float>(std::clamp(static_cast<double>(value), low, high));
        } else if constexpr (std::is_same_v<T, std::string>) {
            return value.size() <= longestText ? value : fallback;
        } else {
            return value;  // flags and 64-bit counters have no range
        }
    }
};

inline constexpr StoredRange kAnyValue{};
inline constexpr StoredRange kNonNegative{0};
inline constexpr StoredRange kAtLeastOne{1};

// Stage ids run from the first boss to the endless raid after the last.
inline constexpr StoredRange kStageIdRange{1, kBossStages + 1};
// The creature's levels: 0 is the egg.
inline constexpr StoredRange kCreatureLevelRange{0, kCreatureTopLevel};
// The egg's countdown starts at an hour and only runs down; at 0 the egg hatches.
inline constexpr StoredRange kHatchingSecondsRange{0, 3600};

// The cloud-save key: a longer one could never be typed back.
inline constexpr std::size_t kLongestSaveDataKey = 64;
inline constexpr StoredRange kSaveDataKeyText{.longestText = kLongestSaveDataKey};

// Skill levels run from 0 to the skill's cap.
constexpr StoredRange skillLevelRange(int skillId) {
    return {0, static_cast<double>(kSkillMaxLevels[static_cast<size_t>(skillId - 1)])};
}

// The base auto-hammering interval: each level of the auto-speed skill (3) takes 0.1 s off it, and
// at that skill's cap at least 0.1 s must remain.
inline constexpr StoredRange kAutoHammeringTerm{0.1 + 0.1 * kSkillMaxLevels[2]};

}  // namespace game
