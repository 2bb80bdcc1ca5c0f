/*
 * Buys levels for the skill of one row, by single click or by holding. A press starts a routine
 * that buys, refreshes and waits in a loop. It ends on release, or when ButtonRefresh finds the
 * skill at its cap. The routine handle and isOnPointDown are changed together, so that a press, a
 * release and the cap agree on whether a hold is running.
 */
#include "game/forge/SkillUpButtonScript.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Scene.h"
#include "engine/ui/Selectable.h"
#include "game/Func.h"
#include "game/data/DataManager.h"
#include "game/data/StringDataScript.h"

namespace game {

namespace {

constexpr size_t kBuyButtonChild = 5;
constexpr double kHoldRepeatSeconds = 0.1;

}  // namespace

void SkillUpButtonScript::awake() {
    auto& operations = runtime().service<engine::Operations>();
    operations.add(*this, "SkillUpButtonScript.ClickSkillUp", [this] { ClickSkillUp(); });
    operations.add(*this, "SkillUpButtonScript.OnPointDownSkillUpStart", [this] { OnPointDownSkillUpStart(); });
    operations.add(*this, "SkillUpButtonScript.OnPointUpSkillUpStart", [this] { OnPointUpSkillUpStart(); });
}

void SkillUpButtonScript::ButtonRefresh() {
    // The sibling index counts from 0, so the third row has index 2 and buys skill 3. The id is
    // set before the early returns, so it is right even when the data or the tables are absent.
    mySkillId = gameObject().siblingIndex() + 1;
    auto* data = scene().instance<DataManager>();
    auto* tables = scene().instance<StringDataScript>();
    if (!data || !tables) return;
    tables->fill();
    const std::optional<SkillLevel> skill = skillLevelOf(*data, *tables, mySkillId);
    if (!skill || !skill->isAtCap()) return;
    // During the first step of a new hold its handle is not stored yet, so stopping the routine
    // here cannot reach it. The cleared flag tells OnPointDownSkillUpStart to do so.
    isOnPointDown = false;
    stopRoutine(coCoOnpointDown);
    engine::GameObject* buy = gameObject().child(kBuyButtonChild);
    if (auto* button = buy ? buy->getComponent<engine::Button>() : nullptr) button->setInteractable(false);
}

void SkillUpButtonScript::ClickSkillUp() {
    runtime().log().tagged("1004", [&] { return "myIndex : " + std::to_string(mySkillId); });
    if (auto* func = scene().instance<Func>()) func->ClickSkillUpButton(mySkillId);
    ButtonRefresh();
}

void SkillUpButtonScript::OnPointDownSkillUpStart() {
    isOnPointDown = true;
    // Ends a hold that is still running, since two loops would buy at twice the rate.
    stopRoutine(coCoOnpointDown);
    coCoOnpointDown = startRoutine(coOnPointDown());
    // The purchase at the press reached the cap before the handle was kept.
    if (!isOnPointDown) stopRoutine(coCoOnpointDown);
}

void SkillUpButtonScript::OnPointUpSkillUpStart() {
    isOnPointDown = false;
    stopRoutine(coCoOnpointDown);
}

engine::Routine SkillUpButtonScript::coOnPointDown() {
    while (true) {
        if (isOnPointDown) {
            if (auto* func = scene().instance<Func>()) func->ClickSkillUpButton(mySkillId);
            ButtonRefresh();
        }
        // At normal speed this wait is longer than the 0.05 s for which CoSkillUp holds its lock,
        // so the lock does not swallow the next purchase.
        co_await engine::waitSeconds(kHoldRepeatSeconds);
    }
}

void SkillScript::awake() { scene().registerInstance(*this); }

}  // namespace game
