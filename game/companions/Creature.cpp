/*
 * Runs the hatched creature's three-second action loop and shows the object of its current form.
 * Enabling the object starts the loop, which takes the form from CreatureManager and the page from
 * Func, then asks SpiritController to play the matching action. The hits travel separately:
 * CreatureHammering and CreatureFireBreath pass them on to Func.
 */
#include "game/companions/Creature.h"

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCheck.h"
#include "engine/tween/Tween.h"
#include "game/Func.h"
#include "game/companions/CreatureManager.h"
#include "game/companions/SpiritController.h"
#include "game/data/DataManager.h"
#include "game/data/StringDataScript.h"
#include "game/shell/NewPageController.h"

namespace game {

void Creature::awake() {
    scene().registerInstance(*this);
    auto& ops = runtime().service<engine::Operations>();
    ops.add(*this, "Creature.CurrentCreatureSet", [this] { CurrentCreatureSet(); });
    ops.add(*this, "Creature.CreatureHammering", [this] { CreatureHammering(); });
    ops.add(*this, "Creature.CreatureFireBreath", [this] { CreatureFireBreath(); });
    ops.add<int>(*this, "Creature.Action_01_FireBreath", [this](int form) { Action_01_FireBreath(form); });
    ops.add<int>(*this, "Creature.Action_02_Hammering", [this](int form) { Action_02_Hammering(form); });
}

// The spirit controller checks the forms' clips, events and sounds: it animates them.
void Creature::checkScene(engine::SceneCheck& check) const {
    for (size_t i = 0; i < creatures.size(); ++i) check.require(*this, "creatures[" + std::to_string(i) + "]", creatures[i]);
}

// Each enabling fades the forms in again and restarts the loop from its first short wait.
void Creature::onEnable() {
    fadeForms(1);
    StartCoCoCreatureAiPlay();
}

void Creature::onDisable() { fadeForms(0); }

// Works on the object's first three children, not on the creatures array, so the child order
// matters. Fewer children, or one without a skeleton, are simply passed over.
void Creature::fadeForms(float alpha) {
    auto& tweens = runtime().service<engine::TweenManager>();
    for (size_t i = 0; i < 3 && i < gameObject().childCount(); ++i)
        if (auto* skeleton = gameObject().child(i)->getComponent<engine::SkeletonAnimation>())
            tweens.fade(*skeleton, alpha, kFadeSeconds);
}

// The old routine is stopped first, since two loops side by side would act twice in every three
// seconds.
void Creature::StartCoCoCreatureAiPlay() {
    if (coCoCreatureAiPlay) stopRoutine(coCoCreatureAiPlay);
    coCoCreatureAiPlay = startRoutine(CoCreatureAiPlay());
}

engine::Routine Creature::CoCreatureAiPlay() {
    co_await engine::waitSeconds(0.1);
    CurrentCreatureSet();
    while (true) {
        const auto* manager = scene().instance<CreatureManager>();
        const int form = manager ? manager->creatureManagerCreatureIndex : 0;
        runtime().log().info([&] { return "creatureManagerCreatureIndex : " + std::to_string(form); });
        // The wait stands before the checks, so the continue below still costs three seconds a
        // round and the loop cannot spin without yielding.
        co_await engine::waitSeconds(3);
        const Func* func = scene().instance<Func>();
        if (!func || isPopupOpen(scene())) continue;
        // Read again after the wait: an evolution bought in those three seconds makes the new form
        // act, not the one logged above.
        const int acting = manager ? manager->creatureManagerCreatureIndex : 0;
        if (func->currentPage == Func::PAGE::REINFORCE) Action_02_Hammering(acting);
        else if (func->currentPage == Func::PAGE::RAID) Action_01_FireBreath(acting);
    }
}

void Creature::CurrentCreatureSet() {
    const auto* data = scene().instance<DataManager>();
    if (!data) return;
    const int level = data->currentCreatureLv();
    runtime().log().info([&] { return "CurrentCreatureSet : " + std::to_string(level); });
    if (level > kCreatureTopLevel) return;
    // formOf(0) would be 0, the first form, so the egg gets -1, which matches no index and hides
    // all the forms.
    const int shown = level == 0 ? -1 : CreatureManager::formOf(level);
    for (int form = 0; form < static_cast<int>(creatures.size()); ++form)
        if (engine::GameObject* o = creatures[static_cast<size_t>(form)]) o->setActive(form == shown);
}

void Creature::CreatureHammering() {
    Func* func = scene().instance<Func>();
    if (func) func->Hammering(false);
}

void Creature::CreatureFireBreath() {
    Func* func = scene().instance<Func>();
    if (func) func->AttackMonsterCreature(false, 1);
}

// Form 0 maps to the Creature1 method, 1 to Creature2 and 2 to Creature3; another index does
// nothing.
void Creature::Action_01_FireBreath(int form) {
    auto* spirits = scene().instance<SpiritController>();
    if (!spirits) return;
    if (form == 0) spirits->Creature1_Action_01_FireBreath();
    else if (form == 1) spirits->Creature2_Action_01_FireBreath();
    else if (form == 2) spirits->Creature3_Action_01_FireBreath();
}

void Creature::Action_02_Hammering(int form) {
    auto* spirits = scene().instance<SpiritController>();
    if (!spirits) return;
    if (form == 0) spirits->Creature1_Action_02_Hammering();
    else if (form == 1) spirits->Creature2_Action_02_Hammering();
    else if (form == 2) spirits->Creature3_Action_02_Hammering();
}

}  // namespace game
