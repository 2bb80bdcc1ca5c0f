/*
 * Runs one bat from its first frame to its destruction. Two routines work side by side: one starts
 * random darts one after another, the other waits until leavesAt_ and destroys the object. Taps
 * arrive through ClickBat, which pays coins and takes a hit point, so the last hit can end the bat
 * before its time. Either way onDestroy plays the leaving sound.
 */
#include "game/events/BatEventScript.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCheck.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiSoundPlayer.h"
#include "game/Func.h"

namespace game {

namespace {

constexpr double kLifetimeSeconds = 10, kTestLifetimeSeconds = 100;  // real time
constexpr int kMedalsPerCoin = 50;
// Each dart: its length in seconds, its end about the bat's centre in pixels, any of the tween
// library's 38 eases.
constexpr float kDartMinSeconds = 1, kDartMaxSeconds = 2;
// The end of a whole-number range is left out: x runs from -150 to 149, y from -330 to 199.
constexpr int kDartMinX = -150, kDartMaxX = 150, kDartMinY = -330, kDartMaxY = 200;
constexpr int kEaseKinds = 38;

}  // namespace

void BatEventScript::awake() {
    runtime().service<engine::Operations>().add(*this, "BatEventScript.ClickBat", [this] { ClickBat(); });
}

void BatEventScript::checkScene(engine::SceneCheck& check) const {
    engine::requireSound(check, *this, "bat_hit");
    engine::requireSound(check, *this, "bat_out");
}

void BatEventScript::start() {
    // Kept as a moment, not a length: a bat started at 40 s leaves at 50 s, and if its page comes
    // back at 47 s it waits only the remaining 3 s.
    leavesAt_ = runtime().realtimeSinceStartup() + (isTestMode ? kTestLifetimeSeconds : kLifetimeSeconds);
    alive_ = true;
    startLife();
}

// Hiding the forge page stops the routines of everything on it: a bat that comes back with the page
// darts on and still leaves when its time is up.
void BatEventScript::onEnable() {
    // alive_ is still false if this runs before start(), so the routines are not started twice.
    if (alive_) startLife();
}

void BatEventScript::startLife() {
    startRoutine(coBatAI_Move());
    startRoutine(TimeToDisappearTime());
}

void BatEventScript::onDestroy() {
    runtime().log().tagged("1113", "bat OnDestroy()");
    runtime().service<engine::UiSoundPlayer>().play("bat_out");
}

engine::Routine BatEventScript::coBatAI_Move() {
    engine::Random& random = runtime().random();
    auto& tweens = runtime().service<engine::TweenManager>();
    while (true) {
        const float seconds = random.range(kDartMinSeconds, kDartMaxSeconds);
        const int x = random.range(kDartMinX, kDartMaxX);
        const int y = random.range(kDartMinY, kDartMaxY);
        const int ease = random.range(0, kEaseKinds);
        tweens.moveLocal(gameObject(), {static_cast<float>(x), static_cast<float>(y), 0}, seconds)
            .setEase(engine::easeFromNumber(ease));
        co_await engine::waitSeconds(seconds);
        runtime().log().info([&] {
            return "bat move " + std::to_string(seconds) + " s to (" + std::to_string(x) + ", " + std::to_string(y) +
                   ") ease " + std::to_string(ease);
        });
    }
}

engine::Routine BatEventScript::TimeToDisappearTime() {
    // Zero when the time ran out on a hidden page.
    co_await engine::waitRealtime(std::max(0.0, leavesAt_ - runtime().realtimeSinceStartup()));
    if (!isTestMode) scene().destroy(gameObject());
}

void BatEventScript::ClickBat() {
    Func* func = scene().instance<Func>();
    if (!func || func->currentPage != Func::PAGE::REINFORCE || gameObject().isDestroyed()) return;
    // Whole coins only: 120 medals give 120 / 50 = 2 coins. They come before the destroy below
    // because CoinBatCreatAndMoveToUi finds their starting point through the bat's tag.
    for (int coins = batGetMedal / kMedalsPerCoin; coins > 0; --coins) func->CoinBatCreatAndMoveToUi();
    runtime().service<engine::UiSoundPlayer>().play("bat_hit", 0.5f);
    if (--batHp <= 0) scene().destroy(gameObject());
}

}  // namespace game
