#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/Func.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UiManagerScript.h"

namespace game {

namespace {

enum class ShakeTarget { Camera, Boss, Sword };

struct ShakeKind {
    ShakeTarget target;
    engine::ShakeDef shake;
};

constexpr engine::Vec3 all(float strength) { return {strength, strength, strength}; }

// The camera and the boss shake their position, the sword its scale.
constexpr std::array<ShakeKind, 5> kShakes{{
    {ShakeTarget::Camera, {.duration = 0.03f, .strength = all(0.3f), .vibrato = 3, .randomness = 10, .fadeOut = false}},
    {ShakeTarget::Boss, {.duration = 0.05f, .strength = all(0.2f), .vibrato = 10, .randomness = 30}},
    {ShakeTarget::Sword, {.duration = 0.05f, .strength = all(0.3f), .vibrato = 3, .randomness = 5, .fadeOut = false}},
    {ShakeTarget::Sword, {.duration = 0.05f, .strength = all(0.3f), .vibrato = 3, .randomness = 5, .fadeOut = false}},
    {ShakeTarget::Boss, {.duration = 1, .strength = all(0.1f), .vibrato = 10, .randomness = 45}},
}};
static_assert(kShakes.size() == shake::BossLong - shake::Camera + 1);

// The camera's slide and the shake now running on each target. Only one shake at a time: two
// shakes of one property would fight over it, and the second would start from a shaken value.
class CameraMotion : public engine::Service {
public:
    explicit CameraMotion(engine::Runtime&) {}
    engine::TweenRef& shakeOf(ShakeTarget target) { return shakes_[static_cast<size_t>(target)]; }
    engine::TweenRef slide;

private:
    std::array<engine::TweenRef, 3> shakes_;
};

constexpr float kCamSwordX = 0, kCamBossX = -15, kCamMoveSeconds = 0.5f;

}  // namespace

void Func::CamMove(CAMMODE camMode) {
    currentCamMode = CAMMODE::CAMMOVING;
    const bool toBoss = camMode == CAMMODE::CAMBOSS;
    auto arrive = [this, toBoss] {
        currentPage = toBoss ? PAGE::RAID : PAGE::REINFORCE;
        // A boss dying meanwhile keeps the camera busy; the end of its defeat settles the mode.
        if (!isBossDead) currentCamMode = cameraRestMode();
        runtime().log().info([&] { return std::string("CamMove arrived : ") + nameOf(currentCamMode); });
        if (auto* sound = scene().instance<SoundManager>()) sound->SoundVolumeRefresh();
        // Once the forge shows again the buff's label catches up with what happened meanwhile.
        if (auto* hud = scene().instance<UiManagerScript>()) hud->RefreshDisplayRemainDateTime();
    };

    engine::Camera* camera = engine::Camera::main(scene());
    if (!camera) {
        // Nothing to slide: arrive at once rather than leave every page switch blocked.
        runtime().log().warning("CamMove: the scene has no main camera");
        arrive();
        return;
    }
    engine::TweenRef& slide = runtime().service<CameraMotion>().slide;
    slide = runtime()
                .service<engine::TweenManager>()
                .moveX(camera->gameObject(), toBoss ? kCamBossX : kCamSwordX, kCamMoveSeconds)
                .setEase(engine::Ease::InOutQuad)
                .onComplete(arrive);
}

Func::CAMMODE Func::cameraRestMode() {
    if (runtime().service<CameraMotion>().slide.isActive()) return CAMMODE::CAMMOVING;
    return currentPage == PAGE::RAID ? CAMMODE::CAMBOSS : CAMMODE::CAMSWORD;
}

void Func::CamShake(int type) {
    runtime().log().info([&] { return "CamShake : " + std::to_string(type); });
    if (type < shake::Camera || type > shake::BossLong) return;
    const ShakeKind& kind = kShakes[static_cast<size_t>(type - shake::Camera)];

    engine::GameObject* target = nullptr;
    switch (kind.target) {
    case ShakeTarget::Camera:
        if (engine::Camera* camera = engine::Camera::main(scene())) target = &camera->gameObject();
        break;
    case ShakeTarget::Boss:
        target = mainRaidMonster;
        break;
    case ShakeTarget::Sword:
        target = mainSword;
        break;
    }
    if (!target) return;

    engine::Transform& shaken = target->transform();
    const bool scale = kind.target == ShakeTarget::Sword;
    engine::TweenRef& running = runtime().service<CameraMotion>().shakeOf(kind.target);
    // The camera stands on either page: its shake returns to where it started, not to one side.
    if (kind.target == ShakeTarget::Camera && !running.isActive()) camOriginPos = shaken.localPosition();
    const engine::Vec3 origin = kind.target == ShakeTarget::Camera ? camOriginPos
                                : scale                            ? swordOriginScale
                                                                   : bossOriginPosition;
    auto restore = [&shaken, scale, origin] {
        if (scale)
            shaken.setLocalScale(origin);
        else
            shaken.setLocalPosition(origin);
    };

    if (running.isActive()) {
        running.kill();
        restore();
    }
    auto& tweens = runtime().service<engine::TweenManager>();
    running = scale ? tweens.shakeScale(*target, kind.shake) : tweens.shakePosition(*target, kind.shake);
    running.onComplete(restore);
}

}  // namespace game
