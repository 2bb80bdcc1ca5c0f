/*
 * Drives a character that drifts around the raid view and answers taps with a shot. Each
 * activation restarts an endless routine that starts one tween per leg and sleeps until that leg
 * is over. Taps arrive through a named operation registered in awake, which plays the hit clip and
 * hands the character's world position to TouchManager.
 */
#include "game/battle/Berserker.h"

#include <string_view>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCheck.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiSoundPlayer.h"
#include "game/forge/TouchManager.h"

namespace game {

namespace {

// The shot comes from just in front of the character.
constexpr engine::Vec3 kShotOffset{0, 0, -3};
// Each leg of the wander: its length in seconds and its end in the parent's units, which is centred
// on the raid view.
constexpr float kMinMoveSeconds = 2, kMaxMoveSeconds = 4;
constexpr int kMinX = -150, kMaxX = 150, kMinY = -200, kMaxY = 200;
constexpr int kEaseKinds = 38;
constexpr std::string_view kAimSound = "rage_attack", kChargeSound = "rage_charge";
constexpr std::string_view kHitClip = "hit", kIdleClip = "idle";

}  // namespace

void Berserker::awake() {
    runtime().service<engine::Operations>().add(*this, "Berserker.ClickAim", [this] { ClickAim(); });
}

// Covers both clips and both sounds that the code below looks up by name, so a new name constant
// needs a line here too.
void Berserker::checkScene(engine::SceneCheck& check) const {
    engine::requireAnimations(check, *this, "skelAniBerserker", skelAniBerserker, {kHitClip, kIdleClip});
    engine::requireSound(check, *this, kAimSound);
    engine::requireSound(check, *this, kChargeSound);
}

void Berserker::onEnable() { StartCoBerserkerMove(); }

// The shot does not depend on isHit: a tap during a running hit clip still plays the sound and
// fires, only the animation is not restarted.
void Berserker::ClickAim() {
    runtime().service<engine::UiSoundPlayer>().play(kAimSound, 0.7f);
    HitBerserker();
    if (auto* touch = scene().instance<TouchManager>())
        touch->Shot(runtime().service<engine::RenderSystem>().worldPointOf(gameObject()) + kShotOffset);
}

void Berserker::HitBerserker() {
    if (isHit || !skelAniBerserker) return;
    engine::TrackEntry& hit = skelAniBerserker->state().setAnimation(0, kHitClip, false);
    isHit = true;
    // The hit clip does not loop, so its completion is where idle resumes and isHit opens the way
    // for the next hit.
    hit.onComplete = [this](engine::TrackEntry&) {
        skelAniBerserker->state().setAnimation(0, kIdleClip, true);
        isHit = false;
    };
}

void Berserker::StartCoBerserkerMove() {
    if (coCoBerserkerMove) stopRoutine(coCoBerserkerMove);
    // A leg left over from the last activation would fight the new one.
    runtime().service<engine::TweenManager>().killTweensOf(gameObject());
    coCoBerserkerMove = startRoutine(CoBerserkerMove());
}

// The charge sound comes before the loop, so it plays once per activation and not on every leg.
engine::Routine Berserker::CoBerserkerMove() {
    runtime().service<engine::UiSoundPlayer>().play(kChargeSound, 1.0f);
    engine::Random& random = runtime().random();
    while (true) {
        // One draw times both the tween and the wait: with 3 seconds, x -40 and y 120, the move to
        // (-40, 120, 0) takes 3 seconds and the next leg is drawn after the same 3.
        const float seconds = random.range(kMinMoveSeconds, kMaxMoveSeconds);
        const int x = random.range(kMinX, kMaxX);
        const int y = random.range(kMinY, kMaxY);
        const engine::Ease ease = engine::easeFromNumber(random.range(0, kEaseKinds));
        runtime()
            .service<engine::TweenManager>()
            .moveLocal(gameObject(), {static_cast<float>(x), static_cast<float>(y), 0}, seconds)
            .setEase(ease);
        // This is the loop's only suspension point; without it the routine would never hand
        // control back.
        co_await engine::waitSeconds(seconds);
    }
}

}  // namespace game
