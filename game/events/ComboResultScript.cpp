/*
 * Turns the combo of a candy run into medals and pays them. SetText must come first in a showing:
 * it takes the count from RollipopEventScript, works out finalMedal and reopens the confirm. The
 * button and the count-down both end in ClickBtnConfirm, which lets one of them through, sends
 * coins flying and schedules DelayGetMedal. The count-down then also closes the popup and
 * refreshes the page behind it.
 */
#include "game/events/ComboResultScript.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/SceneCheck.h"
#include "engine/pool/ObjectPool.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/Text.h"
#include "game/Func.h"
#include "game/events/RollipopEventScript.h"
#include "game/events/RollipopScript.h"
#include "game/shell/NamedElements.h"
#include "game/shell/UiManagerScript.h"

namespace game {

namespace {

// A combo of at least fromCombo earns factor medals for each of its touches.
struct Multiplier {
    uint64_t fromCombo;
    uint64_t factor;
};
// Longest combos first: the first row a combo reaches gives its multiplier.
constexpr std::array<Multiplier, 19> kMultipliers{{
    {500, 30}, {450, 27}, {400, 26}, {350, 25}, {300, 24}, {250, 23}, {200, 22}, {150, 21}, {100, 20},
    {90, 19},  {80, 18},  {70, 17},  {60, 16},  {50, 15},  {40, 14},  {30, 13},  {20, 12},  {10, 11}, {1, 10},
}};

// "#,###" prints nothing for zero.
std::string countText(uint64_t value) { return value == 0 ? "0" : engine::formatNumber(value, "#,###"); }

}  // namespace

// The factor applies to the whole combo, not just the part above the row: 137 stops at the row of
// 100 and gives 137 * 20 = 2740, while 9 falls to the last row and gives 90. Zero reaches no row
// and earns nothing.
uint64_t ComboResultScript::CalcResultMedal(uint64_t input) {
    for (const Multiplier& row : kMultipliers)
        if (input >= row.fromCombo) return input * row.factor;
    return 0;
}

void ComboResultScript::awake() {
    auto& operations = runtime().service<engine::Operations>();
    operations.add(*this, "ComboResultScript.SetText", [this] { SetText(); });
    operations.add(*this, "ComboResultScript.StartCoAfter5SecClickBtnLater", [this] { StartCoAfter5SecClickBtnLater(); });
    operations.add(*this, "ComboResultScript.ClickBtnConfirm", [this] { ClickBtnConfirm(); });
    operations.add(*this, "ComboResultScript.DelayGetMedal", [this] { DelayGetMedal(); });
}

void ComboResultScript::checkScene(engine::SceneCheck& check) const {
    check.require(*this, "txtComboCount", txtComboCount);
    check.require(*this, "txtGetMedal", txtGetMedal);
    check.require(*this, "txtLabelDesc", txtLabelDesc);
    check.require(*this, "txtDesc", txtDesc);
}

void ComboResultScript::SetText() {
    isClick = false;
    uint64_t input = 0;
    // Reading the count also resets it, so the same run cannot be rewarded in a later showing. A
    // second SetText without new touches therefore shows 0.
    if (auto* candies = scene().instance<RollipopEventScript>()) input = std::exchange(candies->comboTouch, 0);
    finalMedal = CalcResultMedal(input);
    if (txtComboCount) txtComboCount->setText(countText(input));
    if (txtGetMedal)
        txtGetMedal->setText("<color=yellow><size=30>메달</size></color> <color=white><size=35>" + countText(finalMedal) +
                             "</size></color><color=yellow><size=33>개를 획득합니다.</size></color>");
    runtime().log().info(
        [&] { return "combo : " + std::to_string(input) + ", medals : " + std::to_string(finalMedal); });
}

void ComboResultScript::StartCoAfter5SecClickBtnLater() {
    // An earlier count-down would otherwise run on beside the new one and close this showing too
    // soon.
    stopRoutine(coCoAfter5SecClickBtnLater);
    coCoAfter5SecClickBtnLater = startRoutine(CoAfter5SecClickBtnLater());
}

void ComboResultScript::showSecondsLeft(int seconds) {
    if (txtDesc) txtDesc->setText(std::to_string(seconds));
    if (txtLabelDesc) txtLabelDesc->setText("초 후 자동으로 닫힙니다");
}

engine::Routine ComboResultScript::CoAfter5SecClickBtnLater() {
    // Shows 5, 4, 3, 2, 1 for a real second each; real time keeps it running while the game is
    // paused.
    for (int seconds = kAutoCloseSeconds; seconds > 0; --seconds) {
        showSecondsLeft(seconds);
        co_await engine::waitRealtime(1);
    }
    coCoAfter5SecClickBtnLater = {};
    // Does nothing if the player has already confirmed; the popup still closes below.
    ClickBtnConfirm();
    Func* func = scene().instance<Func>();
    // While the camera slides, the routine ends here and leaves the time scale, the popup and the
    // page as they are.
    if (func && func->currentCamMode == Func::CAMMODE::CAMMOVING) co_return;
    // The pay delay runs in scaled time, so at a scale of 0 the medals would not arrive.
    if (runtime().timeScale() != 1) runtime().setTimeScale(1);
    showOrHideNamed(runtime(), RollipopScript::kResultPopup, false, false);
    if (auto* hud = scene().instance<UiManagerScript>())
        hud->PageLoadUiRefresh(func && func->currentPage == Func::PAGE::RAID ? refresh::RaidPage : refresh::ForgeHud);
}

void ComboResultScript::ClickBtnConfirm() {
    if (isClick) return;
    GenBatCoinInCenter(finalMedal);
}

// The flying medals only show the reward, so no more of them are taken than their pool holds: a
// combo worth millions would otherwise take the pool millions of times in one frame. The reward
// itself is paid whole once they have flown.
void ComboResultScript::GenBatCoinInCenter(uint64_t medals) {
    // Set before the coins and the delay, so a further confirm during the 1.5 s cannot pay again.
    isClick = true;
    Func* func = scene().instance<Func>();
    if (func) {
        const auto asked = static_cast<int32_t>(medals);
        const int held = func->poolCoinDump ? static_cast<int>(func->poolCoinDump->objects().size()) : 0;
        for (int i = 0; i < std::min(asked, held); ++i) func->CoinBatCreatAndMoveToUiForCandyCombo();
    }
    invoke([this] { DelayGetMedal(); }, kPayDelay);
}

// Reads finalMedal when the delay ends, not when the reward was confirmed. It does not look at
// isClick: the rule of one reward per showing is kept in ClickBtnConfirm, and each call here pays.
void ComboResultScript::DelayGetMedal() {
    if (Func* func = scene().instance<Func>()) func->GetMedal(finalMedal);
}

void Func::CoinBatCreatAndMoveToUiForCandyCombo() {
    if (poolCoinDump) poolCoinDump->next({0, 0, 0});
}

}  // namespace game
