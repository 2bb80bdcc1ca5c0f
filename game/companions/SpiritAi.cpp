

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "game/Func.h"
#include "game/companions/SpiritAi.h"
#include "game/companions/SpiritController.h"
#include "game/shell/NewPageController.h"
#include "game/shell/UiManagerScript.h"
#include <string>

namespace game {

namespace {

// Spirit 1's wander: each leg's length in seconds and its end in its parent's units (pixels of the
// forge); the ease is one of the tween library's kinds 1 to 19, never its default.
constexpr float kLegMinSeconds = 5, kLegMaxSeconds = 8;
constexpr int kWanderMinX = -150, kWanderMaxX = 150, kWanderMinY = -330, kWanderMaxY = 200;
constexpr int kFirstEase = 1, kEaseEnd = 20;
constexpr float kIdle2MinSeconds = 3, kIdle2MaxSeconds = 8;
// Spirit 2's rest between actions and the length of its action phase.
constexpr float kRestMinSeconds = 5, kRestMaxSeconds = 10;
constexpr double kActionPhaseSeconds = 1.5;
// Spirit 3: the delay before it starts watching, its look-out period and its draw before a shot.
constexpr double kWatchDelaySeconds = 0.2, kWatchSeconds = 0.5, kDrawSeconds = 0.5;
// A bat this high or higher is shot from above, this low or lower from below.
constexpr float kTopShotHeight = 110, kBotShotHeight = -110;
constexpr int kPowerLinesRefresh = 11;

SpiritController* controllerOf(const engine::Component& c) { return c.scene().instance<SpiritController>(); }

void refreshPowerLines(const engine::Component& c) {
    if (auto* hud = c.scene().instance<UiManagerScript>()) hud->PageLoadUiRefresh(kPowerLinesRefresh);
}

}  // namespace

void Spirit1AiMotionScript::start() {
    startRoutine(CoMotionAi());
    if (coCoMotionAiIdle2) stopRoutine(coCoMotionAiIdle2);
    coCoMotionAiIdle2 = startRoutine(CoMotionAiIdle2());
}

engine::Routine Spirit1AiMotionScript::CoMotionAi() {
    engine::Random& random = runtime().random();
    auto& tweens = runtime().service<engine::TweenManager>();
    while (true) {
        const float seconds = random.range(kLegMinSeconds, kLegMaxSeconds);
        const int x = random.range(kWanderMinX, kWanderMaxX);
        const int y = random.range(kWanderMinY, kWanderMaxY);
        const engine::Ease ease = engine::easeFromNumber(random.range(kFirstEase, kEaseEnd));
        tweens.moveLocal(gameObject(), {static_cast<float>(x), static_cast<float>(y), 0}, seconds).setEase(ease);
        co_await engine::waitSeconds(seconds);
    }
}

engine::Routine Spirit1AiMotionScript::CoMotionAiIdle2() {
    engine::Random& random = runtime().random();
    while (true) {
        co_await engine::waitSeconds(random.range(kIdle2MinSeconds, kIdle2MaxSeconds));
        if (SpiritController* spirits = controllerOf(*this)) spirits->S1_Idle2();
    }
}

void Spirit2AiMotionScript::onEnable() {
    if (coCoMotionAi) stopRoutine(coCoMotionAi);
    coCoMotionAi = startRoutine(CoMotionAi());
}

void Spirit2AiMotionScript::onDisable() {
    stopAllRoutines();
    coCoMotionAi = {};
    coCoFever2Sec = {};
    // A phase cut short must not leave the tripled power behind.
    SpiritController* spirits = controllerOf(*this);
    if (spirits && spirits->isSpirit2Action) {
        spirits->isSpirit2Action = false;
        refreshPowerLines(*this);
    }
}

engine::Routine Spirit2AiMotionScript::CoMotionAi() {
    engine::Random& random = runtime().random();
    while (true) {
        co_await engine::waitSeconds(random.range(kRestMinSeconds, kRestMaxSeconds));
        if (SpiritController* spirits = controllerOf(*this)) spirits->S2_Action();
        StartCoFever2Sec();
    }
}

void Spirit2AiMotionScript::StartCoFever2Sec() {
    if (coCoFever2Sec) stopRoutine(coCoFever2Sec);
    coCoFever2Sec = startRoutine(CoFever2Sec());
}

engine::Routine Spirit2AiMotionScript::CoFever2Sec() {
    SpiritController* spirits = controllerOf(*this);
    if (!spirits) co_return;
    spirits->isSpirit2Action = true;
    refreshPowerLines(*this);
    co_await engine::waitSeconds(kActionPhaseSeconds);
    spirits->isSpirit2Action = false;
    refreshPowerLines(*this);
}

void Spirit3AiMotionScript::onEnable() { startRoutine(CoStartWatching()); }

void Spirit3AiMotionScript::onDisable() {
    stopAllRoutines();
    coCoWaitForBatToAttack = {};
    coCoShot = {};
}

engine::Routine Spirit3AiMotionScript::CoStartWatching() {
    co_await engine::waitSeconds(kWatchDelaySeconds);
    if (coCoWaitForBatToAttack) stopRoutine(coCoWaitForBatToAttack);
    coCoWaitForBatToAttack = startRoutine(CoWaitForBatToAttack());
}

engine::Routine Spirit3AiMotionScript::CoWaitForBatToAttack() {
    co_await engine::waitSeconds(kWatchSeconds);
    lookForBat();
    // The watch goes on in a routine started after the shot: at the instant both are due, routines
    // resume in the order they were started, so the shot flies before the next look replaces it.
    coCoWaitForBatToAttack = startRoutine(CoWaitForBatToAttack());
}

void Spirit3AiMotionScript::lookForBat() {
    const Func* func = scene().instance<Func>();
    if (!func || func->currentPage != Func::PAGE::REINFORCE || isPopupOpen(scene())) return;
    const engine::GameObject* bat = scene().findWithTag("bat");
    SpiritController* spirits = controllerOf(*this);
    if (!bat || !spirits) return;
    const float y = bat->transform().localPosition().y;
    if (y >= kTopShotHeight) spirits->TopShot();
    else if (y <= kBotShotHeight) spirits->BotShot();
    else spirits->MidShot();
    runtime().log().tagged("1128", "Find Bat!");
    runtime().log().tagged("1128", "And I Hited it!");
    if (coCoShot) stopRoutine(coCoShot);
    coCoShot = startRoutine(CoShot());
}

engine::Routine Spirit3AiMotionScript::CoShot() {
    co_await engine::waitSeconds(kDrawSeconds);
    coCoShot = {};
    if (Func* func = scene().instance<Func>()) func->ShootArrowMoveToUi();
}

}  // namespace game
