#include "game/events/RewardScript.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "engine/core/Operations.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCheck.h"
#include "game/Func.h"
#include "game/data/DataManager.h"
#include "game/shell/UiManagerScript.h"

namespace game {

namespace {

// The remaining buff time is kept as a date-time above the smallest one, so it cannot pass the
// date-time range: 1 January of the year 1 to the last second of 9999.
constexpr std::chrono::seconds kLongestBuff{315'537'897'599};

// Minutes as whole seconds within that range; no minutes (or not a number) is none.
std::chrono::seconds minutes(double count) {
    const double seconds = count * 60;
    if (!(seconds > 0)) return std::chrono::seconds(0);
    if (seconds >= static_cast<double>(kLongestBuff.count())) return kLongestBuff;
    return std::chrono::seconds(static_cast<int64_t>(seconds));
}

}  // namespace

void RewardScript::awake() {
    scene().registerInstance(*this);
    auto& ops = runtime().service<engine::Operations>();
    ops.add<float>(*this, "RewardScript.StartCoDoubleAblilityStart",
                   [this](float addMin) { StartCoDoubleAblilityStart(addMin); });
    ops.add(*this, "RewardScript.StopCoDoubleAblilityStart", [this] { StopCoDoubleAblilityStart(); });
}

void RewardScript::checkScene(engine::SceneCheck& check) const { check.require(*this, "dm", dm); }

void RewardScript::StartCoDoubleAblilityStart(double addMin) {
    runtime().log().tagged("1014", "StartCoDoubleAblilityStart");
    if (coDoubleAblility)
        dm->remainDateTime = std::min(dm->remainDateTime + minutes(addMin), kLongestBuff);
    else
        coDoubleAblility = startRoutine(CoDoubleAblilityStart(addMin));
    scene().instance<UiManagerScript>()->PageLoadUiRefresh(refresh::ForgeHud);
}

void RewardScript::StopCoDoubleAblilityStart() {
    if (!coDoubleAblility) {
        runtime().log().tagged("1014", "coDoubleAblility == null");
        return;
    }
    stopRoutine(coDoubleAblility);
    endBuff();
}

void RewardScript::endBuff() {
    // The flag drops before the refresh, so the HUD is redrawn with the buff already off.
    dm->isRemainAdsBuffTime = false;
    dm->remainDateTime = std::chrono::seconds(0);
    scene().instance<UiManagerScript>()->PageLoadUiRefresh(refresh::ForgeHud);
}

engine::Routine RewardScript::CoDoubleAblilityStart(double addMin) {
    // Sets the time rather than adding to it, so a remainder left in the data is overwritten.
    dm->remainDateTime = minutes(addMin);
    auto& func = *scene().instance<Func>();
    auto& hud = *scene().instance<UiManagerScript>();
    while (true) {
        dm->isRemainAdsBuffTime = true;
        hud.RefreshDisplayRemainDateTime();
        func.AttackMonster_ForUiRefresh(false, 1);
        // The shown powers follow the buff.
        func.CalcHammering(static_cast<uint64_t>(std::max<int64_t>(0, dm->autoHammering())), true);
        func.CalcHammering(static_cast<uint64_t>(std::max<int64_t>(0, dm->manualHammering())), false);
        co_await engine::waitRealtime(1);
        dm->remainDateTime -= std::chrono::seconds(1);
        if (dm->remainDateTime.count() <= 0) {
            // Ends by itself: a routine does not stop itself.
            coDoubleAblility = {};
            endBuff();
            co_return;
        }
    }
}

}  // namespace game
