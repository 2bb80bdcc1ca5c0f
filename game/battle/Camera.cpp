#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/Func.h"
#include "game/shell/SoundManager.h"

namespace game {

namespace {

enum class ShakeTarget { Camera, Boss, Sword };

struct ShakeKind {
    ShakeTarget target;
    float duration, strength;
    int vibrato;
    float randomness;
    bool fadeOut;
};

// Shake types 1 to 5. The camera and the boss shake their position, the sword its scale.
constexpr std::array<ShakeKind, 5> kShakes{{
    {ShakeTarget::Camera, 0.03f, 0.3f, 3, 10, false},
    {ShakeTarget::Boss, 0.05f, 0.2f, 10, 30, true},
    {ShakeTarget::Sword, 0.05f, 0.3f, 3, 5, false},
    {ShakeTarget::Sword, 0.05f, 0.3f, 3, 5, false},
    {ShakeTarget::Boss, 1, 0.1f, 10, 45, true},
}};

// The shake now running on each target. Only one at a time: two shakes of one property would
// fight over it, and the second would start from a shaken value.
class RunningShakes : public engine::Service {
public:
    explicit RunningShakes(engine::Runtime&) {}
    engine::TweenRef& of(ShakeTarget target) { return running_[static_cast<size_t>(target)]; }

private:
    std::array<engine::TweenRef, 3> running_;
};

constexpr float kCamSwordX = 0, kCamBossX = -15, kCamMoveSeconds = 0.5f;

}  // namespace

void Func::CamMove(CAMMODE camMode) {
    currentCamMode = CAMMODE::CAMMOVING;
    const bool toBoss = camMode == CAMMODE::CAMBOSS;
    auto arrive = [this, toBoss] {
        currentCamMode = toBoss ? CAMMODE::CAMBOSS : CAMMODE::CAMSWORD;
        currentPage = toBoss ? PAGE::RAID : PAGE::REINFORCE;
        runtime().log().info(std::string("CamMove arrived : ") + nameOf(currentCamMode));
        if (auto* sound = scene().instance<SoundManager>()) sound->SoundVolumeRefresh();
    };

    engine::Camera* camera = engine::Camera::main(scene());
    if (!camera) {
        // Nothing to slide: arrive at once rather than leave every page switch blocked.
        runtime().log().warning("CamMove: the scene has no main camera");
        arrive();
        return;
    }
    runtime()
        .service<engine::TweenManager>()
        .moveX(camera->gameObject(), toBoss ? kCamBossX : kCamSwordX, kCamMoveSeconds)
        .setEase(engine::Ease::InOutQuad)
        .onComplete(arrive);
}

void Func::CamShake(int type) {
    runtime().log().info("CamShake : " + std::to_string(type));
    if (type < 1 || type > static_cast<int>(kShakes.size())) return;
    const ShakeKind& kind = kShakes[static_cast<size_t>(type - 1)];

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
    const engine::Vec3 origin = kind.target == ShakeTarget::Camera ? camOriginPos
                                : scale                            ? swordOriginScale
                                                                   : bossOriginPosition;
    auto restore = [&shaken, scale, origin] {
        if (scale)
            shaken.setLocalScale(origin);
        else
            shaken.setLocalPosition(origin);
    };

    engine::TweenRef& running = runtime().service<RunningShakes>().of(kind.target);
    if (running.isActive()) {
        running.kill();
        restore();
    }
    auto& tweens = runtime().service<engine::TweenManager>();
    running = scale ? tweens.shakeScale(*target, kind.duration, kind.strength, kind.vibrato, kind.randomness, false,
                                        kind.fadeOut)
                    : tweens.shakePosition(*target, kind.duration, kind.strength, kind.vibrato, kind.randomness, false,
                                           kind.fadeOut);
    running.onComplete(restore);
}

}  // namespace game
