/*
 * Flies pooled coins to a HUD element, with one shared flight routine and a constant parameter set
 * for each kind. Enabling a coin finds its target, resets its timers and draws its scatter. Each
 * update then checks for landing, moves the coin and turns it. Landing pays the medals, if the
 * kind has any, and deactivates the coin for reuse.
 */
#include "game/forge/CoinScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneCheck.h"
#include "engine/render/RenderSystem.h"
#include "game/Func.h"
#include "game/shell/SoundManager.h"

namespace game {

namespace {

constexpr const char* kMedalCounter = "Image Left Medal Status ( Coin Pool Script )";

// target, landing height, straight ahead, scatter x and y, first phase, medals, announces, frame tag
constexpr CoinFlight kCoinFlight{kMedalCounter, 0.2f, false, -0.8f, 0.8f, -1, -0.5f, 0.3f, 0.8f, 1, true, nullptr};
constexpr CoinFlight kDumpFlight{kMedalCounter, 0.2f, false, -2, 2, -3, -1, 0.3f, 0.8f, 0, true, nullptr};
constexpr CoinFlight kGemFlight{"Image Left Medal Status(Gem Pool Script )", 0.2f, false, -0.8f, 0.8f, -1, -0.5f,
                                0.3f, 0.8f, 1, true, nullptr};
// Equal phase bounds mean a fixed 1.5 s with no random draw. The zero scatter values are not read,
// as this kind flies straight ahead.
constexpr CoinFlight kGoldFlight{"icon_gold", 0.1f, true, 0, 0, 0, 0, 1.5f, 1.5f, 0, false, "1128"};

// The object's up direction points at what it faces.
float facingAngle(engine::Vec3 direction) { return std::atan2(direction.y, direction.x) * engine::kRadToDeg - 90; }

// The inverse of facingAngle: angle 0 points up along (0, 1), and 90 points left along (-1, 0).
engine::Vec3 facingDirection(float angle) {
    const float rad = (angle + 90) * engine::kDegToRad;
    return {std::cos(rad), std::sin(rad), 0};
}

}  // namespace

// The base class keeps a reference to the flight, not a copy, so each flight must be a constant
// that outlives its coins.
CoinScript::CoinScript() : FlyingCoin(kCoinFlight) {}
Coin_dump::Coin_dump() : FlyingCoin(kDumpFlight) {}
GemScript::GemScript() : FlyingCoin(kGemFlight) {}
GoldCoinNew::GoldCoinNew() : FlyingCoin(kGoldFlight) {}

// The raw pointer is not cleared when its object is destroyed; the expired lifetime token tells
// that instead.
bool FlyingCoin::hasTarget() const { return target && !targetLife_.expired(); }

void FlyingCoin::checkScene(engine::SceneCheck& check) const {
    if (!scene().findIncludingInactive(flight_.target))
        check.fail(*this, std::string("flies to \"") + flight_.target + "\", which the scene lacks");
}

void FlyingCoin::onEnable() {
    if (isFirstEnable) {  // the pool's own activation while it fills
        isFirstEnable = false;
        return;
    }
    target = scene().find(flight_.target);
    targetLife_ = target ? target->lifetime() : std::weak_ptr<const void>{};
    // Pooled coins keep their fields between flights, so the values of the last one must be reset.
    speed = 0;
    waitTime = 0;
    engine::Random& random = runtime().random();
    if (!flight_.straightAhead) {
        randomX = random.range(flight_.scatterXMin, flight_.scatterXMax);
        randomY = random.range(flight_.scatterYMin, flight_.scatterYMax);
    }
    if (flight_.announces)
        if (SoundManager* sound = scene().instance<SoundManager>()) sound->AppearCoinSound();
    const engine::Vec3 goal = target ? runtime().service<engine::RenderSystem>().worldPointOf(*target)
                                     : transform().position();
    // Measured once per launch; homing divides by this fixed distance even as the coin gets
    // closer.
    dis = (goal - transform().position()).length();
}

void FlyingCoin::update() {
    // Facing the camera needs no turn: the coins are flat sprites in a flat world.
    if (flight_.frameTag)
        runtime().log().tagged(flight_.frameTag, [&] { return "flying coin waitTime " + std::to_string(waitTime); });
    if (!hasTarget()) return;

    const engine::Vec3 goal = runtime().service<engine::RenderSystem>().worldPointOf(*target);
    const engine::Vec3 position = transform().position();
    // Compares height only, whatever the horizontal distance: with the goal at y 4 and a landing
    // height of 0.2, the coin lands anywhere between 3.8 and 4.2.
    if (std::fabs(position.y - goal.y) <= flight_.landingHeight) {
        land();
        return;
    }

    const float dt = runtime().deltaTime();
    waitTime += dt;
    // With bounds 0.3 and 0.8 a coin surely scatters before 0.3 s and surely homes after 0.8 s. In
    // between each frame draws again and may fall back to scattering.
    const float firstPhase = flight_.firstPhaseMin < flight_.firstPhaseMax
                                 ? runtime().random().range(flight_.firstPhaseMin, flight_.firstPhaseMax)
                                 : flight_.firstPhaseMin;
    if (firstPhase > waitTime) {
        // Here speed is just the frame time, which also restarts the build-up used for homing.
        speed = dt;
        const engine::Vec3 velocity = flight_.straightAhead ? facingDirection(transform().eulerAngles().z)
                                                            : engine::Vec3{randomX, randomY, 0};
        transform().setPosition(position + velocity * speed);
    } else {
        // Grows by the frame time, so each step covers a larger share of the remaining way. At
        // distance 5 and 0.02 s frames the first shares are 0.04 / 5 = 0.008, then 0.012.
        speed += dt;
        transform().setPosition(engine::lerp(position, goal, dis > 0 ? speed / dis : 1));
    }
    turnToward(facingAngle(goal - transform().position()), 2 * dt);
}

void FlyingCoin::land() {
    if (flight_.medals != 0)
        if (Func* func = scene().instance<Func>()) func->GetMedal(int32_t{flight_.medals});
    gameObject().setActive(false);  // back to its pool
}

// Along the shorter way round, as a spherical interpolation of the rotations would.
void FlyingCoin::turnToward(float targetAngle, float fraction) {
    engine::Vec3 euler = transform().eulerAngles();
    // The remainder lies within -180 to 180: from 350 to 10 degrees it is +20, not -340.
    const float turn = std::remainder(targetAngle - euler.z, 360.0f);
    euler.z += turn * std::clamp(fraction, 0.0f, 1.0f);
    transform().setEulerAngles(euler);
}

}  // namespace game
