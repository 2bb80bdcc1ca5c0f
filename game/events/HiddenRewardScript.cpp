/*
 * Records swipe words and compares them with a small table of codes. StartInputGesture starts the
 * timer, InputGesture appends words, and FinishInputAndJudgmentGesture looks for a match, shows
 * the popup and stores both the code's flag and its pending reward. ClickConfirmReward later
 * clears the pending reward and pays.
 */
#include "game/events/HiddenRewardScript.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/Operations.h"
#include "engine/ui/UiSoundPlayer.h"
#include "game/Func.h"
#include "game/data/DataManager.h"

namespace game {

namespace {

struct HiddenCode {
    // Codes shorter than three leave the remaining places empty; length tells how many count.
    std::array<std::string_view, 3> swipes;
    size_t length;
    // Pointers to DataManager members let one loop read and set each code's own stored flag.
    bool (DataManager::*rewarded)() const;
    void (DataManager::*setRewarded)(const bool&);
    int popupType;
    std::string_view logLine;
};

// One code for each length of the record.
constexpr std::array<HiddenCode, 3> kHiddenCodes{{
    {{"Left"}, 1, &DataManager::isGetHidden_1, &DataManager::setIsGetHidden_1, 5, "case 1-2 히든1 성공!"},
    {{"Left", "Right"}, 2, &DataManager::isGetHidden_2, &DataManager::setIsGetHidden_2, 6, "case 2-3 히든2 성공!"},
    {{"Right", "Right", "Left"}, 3, &DataManager::isGetHidden_3, &DataManager::setIsGetHidden_3, 7,
     "case 3-4 히든3 성공!"},
}};

}  // namespace

void HiddenRewardScript::awake() {
    scene().registerInstance(*this);
    auto& operations = runtime().service<engine::Operations>();
    operations.add(*this, "HiddenRewardScript.StartInputGesture", [this] { StartInputGesture(); });
    operations.add<std::string>(*this, "HiddenRewardScript.InputGesture",
                                [this](const std::string& word) { InputGesture(word); });
    operations.add(*this, "HiddenRewardScript.FinishInputAndJudgmentGesture", [this] { FinishInputAndJudgmentGesture(); });
    operations.add<int>(*this, "HiddenRewardScript.ClickConfirmReward", [this](int medals) { ClickConfirmReward(medals); });
}

void HiddenRewardScript::StartInputGesture() { StartLimit3Sec(); }

void HiddenRewardScript::StartLimit3Sec() {
    // A live handle means a window is still running; it is stopped so that its old deadline cannot
    // empty the record during the new window.
    if (coLimit3Sec) {
        stopAllRoutines();
        coLimit3Sec = {};
    }
    coLimit3Sec = startRoutine(CoLimit3Sec());
}

engine::Routine HiddenRewardScript::CoLimit3Sec() {
    co_await engine::waitRealtime(kWindowSeconds);
    // Cleared by the routine itself, so the next start does not try to stop a window that has
    // already ended.
    coLimit3Sec = {};
    listCommand.clear();
}

void HiddenRewardScript::ClickConfirmReward(int medals) {
    auto* data = scene().instance<DataManager>();
    Func* func = scene().instance<Func>();
    if (!data || !func) return;
    data->setPendingAdReward(0);
    func->GetMedal(int32_t{medals});
}

void HiddenRewardScript::InputGesture(const std::string& leftOrRight) { listCommand.push_back(leftOrRight); }

void HiddenRewardScript::FinishInputAndJudgmentGesture() {
    auto* data = scene().instance<DataManager>();
    Func* func = scene().instance<Func>();
    // The reward popup refuses to show while the camera slides; judging then would spend the code
    // on nothing. The record stays, so a Down after the slide still counts.
    if (!data || !func || func->currentCamMode == Func::CAMMODE::CAMMOVING) return;
    for (const HiddenCode& code : kHiddenCodes) {
        // The whole record must match. Left, Right has size 2, so it skips the first code and is
        // compared with the second; an empty record or one of four swipes fits no code.
        if (code.length != listCommand.size()) continue;
        // Returning is enough because no other code has this length. Equal lengths also keep the
        // comparison inside the three-place array.
        if ((data->*code.rewarded)() || !std::equal(listCommand.begin(), listCommand.end(), code.swipes.begin())) return;
        runtime().log().tagged("11082", code.logLine);
        runtime().service<engine::UiSoundPlayer>().play("yabbi");
        // Types 5 to 7 are the hidden-reward entries of kSuccessPopups, which also resume a paused
        // game.
        func->RewardAdsSuccessPopupOnOff(code.popupType);
        (data->*code.setRewarded)(true);
        // Kept until the reward is taken: a game stopped before that offers it again at its next start.
        data->setPendingAdReward(code.popupType);
        return;
    }
}

}  // namespace game
