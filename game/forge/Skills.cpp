/*
 * Carries out the purchase of a skill level. ClickSkillUpButton looks up the level and its cap,
 * EnoughMedalCheck takes the price, and SkillUp starts the routine that raises the level. The flag
 * canISkillUp is the lock between purchases: the routine closes it, and opens it again after a
 * short wait. It has to be tested before EnoughMedalCheck, because that call already spends the
 * medals.
 */
#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "engine/core/Runtime.h"
#include "game/Func.h"
#include "game/data/DataManager.h"
#include "game/data/StringDataScript.h"
#include "game/forge/SkillUpButtonScript.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UiManagerScript.h"

namespace game {

namespace {

bool isSkillId(int skillId) { return skillId >= 1 && skillId <= DataManager::kSkillCount; }

}  // namespace

std::optional<SkillLevel> skillLevelOf(const DataManager& data, const StringDataScript& tables, int skillId) {
    // The id must pass both limits, as it becomes a row index below: skill 1 reads row 0, and with
    // a table of 5 rows skill 6 yields nothing.
    if (!isSkillId(skillId) || skillId > static_cast<int>(tables.listSkillStringData.size())) return std::nullopt;
    const SkillStringData& skill = tables.listSkillStringData[static_cast<size_t>(skillId - 1)];
    return SkillLevel{data.skillLevel(skillId), skill.maxLv};
}

void Func::ClickSkillUpButton(int skillId) {
    const std::optional<SkillLevel> skill = skillLevelOf(data(), tables(), skillId);
    if (!skill) {
        runtime().log().warning("ClickSkillUpButton: there is no skill " + std::to_string(skillId));
        return;
    }
    if (skill->isAtCap()) {
        sound().NotEnoughMedalSound();
        runtime().log().tagged("1004", "already max lv");
        return;
    }
    // The medals are checked only while the lock is free.
    if (canISkillUp && EnoughMedalCheck(skillId)) {
        SkillUp(skillId);
    } else {
        // Also reached while the lock is closed, so this message and sound do not prove that
        // medals were short.
        runtime().log().tagged("1004", "Not enough money");
        sound().NotEnoughMedalSound();
    }
    ui().PageLoadUiRefresh(refresh::SkillRows);
    ui().PageLoadUiRefresh(refresh::Balances);
}

// Pays as well as checks: when it returns true, the price has already left the balance. Call it
// once per purchase, and only when the level will be granted.
bool Func::EnoughMedalCheck(int skillId) {
    const std::optional<SkillLevel> skill = skillLevelOf(data(), tables(), skillId);
    if (!skill) return false;
    const int64_t price = tables().listSkillStringData[static_cast<size_t>(skillId - 1)].priceAt(skill->level);
    runtime().log().tagged("1002", [&] { return "price : " + std::to_string(price); });
    // Prices stay far below the int range with the skill table; one beyond it could not be spent.
    if (price > INT_MAX || data().goldMedal_new() < static_cast<uint64_t>(price)) return false;
    // A negative amount makes GetMedal spend, so a price of 1500 is passed as -1500. The cast
    // picks the signed overload, and the INT_MAX test above keeps it from cutting the value.
    GetMedal(static_cast<int32_t>(-price));
    return true;
}

void Func::SkillUp(int skillId) {
    if (canISkillUp) startRoutine(CoSkillUp(skillId));
    else runtime().log().tagged("1004", "The skill up delay has not yet passed");
}

engine::Routine Func::CoSkillUp(int skillId) {
    // Leaves before the lock is closed. Past that point an early exit would keep every later
    // purchase blocked.
    if (!isSkillId(skillId)) co_return;
    canISkillUp = false;
    sound().PassiveSkillUpSound();
    data().setSkillLevel(skillId, data().skillLevel(skillId) + 1);  // below the cap, so below the int range
    runtime().log().tagged("1004", [&] {
        return "After Skill Up SkillID_0" + std::to_string(skillId) + "Lv" + std::to_string(data().skillLevel(skillId));
    });
    ui().PageLoadUiRefresh(refresh::ForgeHud);
    // Counted in real time, so the lock opens again even while the game is paused or slowed.
    co_await engine::waitRealtime(0.05);
    canISkillUp = true;
}

}  // namespace game
