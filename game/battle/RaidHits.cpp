#include "engine/core/Runtime.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/ui/NumberFormat.h"
#include "game/Func.h"
#include "game/forge/ForgeSupport.h"

namespace game {

namespace {

using ValueAndIsCri = Func::ValueAndIsCri;

// Touch points become world points this far in front of the camera.
constexpr float kEffectDepth = 5;
constexpr engine::Vec3 kNumberOffset{0, 0.5f, 0};

// Nothing is shown while the camera slides or the boss dies, nor while the game is paused.
bool raidEffectsShown(const Func& func) {
    return func.currentCamMode != Func::CAMMODE::CAMMOVING && func.runtime().timeScale() != 0;
}

// The hit effect at the hit, then the number from the pool of its kind; a number that cannot be
// shown is skipped, the effect stays.
void showRaidHit(Func& func, engine::Vec3 at, engine::Vec3 numberAt, engine::ObjectPool* normal,
                 engine::ObjectPool* critical, const ValueAndIsCri& hit) {
    if (func.poolRaidEffect) func.poolRaidEffect->next(at);
    showNumber(hit.isCri ? critical : normal, numberAt, engine::formatNumber(hit.value, "#,###"));
}

}  // namespace

void Func::GenEffectAndDamageUserInRaidVector2(engine::Vec2 position, ValueAndIsCri valueAndIsCri) {
    if (!raidEffectsShown(*this)) return;
    runtime().log().tagged("10177", "USER 레이드 데미지 및 이펙트 생성.");
    HitBoss();
    const engine::Camera* camera = engine::Camera::main(scene());
    if (!camera) {
        runtime().log().warning("no main camera to place the raid hit");
        return;
    }
    const engine::Vec3 at = camera->screenToWorldPoint({position.x, position.y, kEffectDepth});
    showRaidHit(*this, at, at + kNumberOffset, poolRaidDamage, poolRaidDamageCri, valueAndIsCri);
}

void Func::GenEffectAndDamageAiInRaid_Vector3(engine::Vec3 position, ValueAndIsCri valueAndIsCri) {
    if (!raidEffectsShown(*this)) return;
    runtime().log().tagged("10177", "AI 레이드 데미지 및 이펙트 생성.");
    showRaidHit(*this, position, position, poolRaidDamage, poolRaidDamageCri, valueAndIsCri);
}

void Func::GenEffectAndDamageAiInRaid_Vector3_Aim(engine::Vec3 position, ValueAndIsCri valueAndIsCri) {
    if (!raidEffectsShown(*this)) return;
    showRaidHit(*this, position, position + kNumberOffset, poolRaidAimDamage, poolRaidAimDamageCri, valueAndIsCri);
}

void Func::GenEffectAndDamageCreatureInRaid_Vector3(engine::Vec3 position, ValueAndIsCri valueAndIsCri) {
    if (!raidEffectsShown(*this)) return;
    showRaidHit(*this, position, position + kNumberOffset, poolRaidAimDamage, poolRaidAimDamageCri, valueAndIsCri);
}

}  // namespace game
