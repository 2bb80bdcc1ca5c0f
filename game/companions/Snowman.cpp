/*
 * Holds Func's snowman part: showing the snowman once it is bought, and throwing its coins from
 * the pool.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/pool/ObjectPool.h"
#include "game/Func.h"
#include "game/companions/SpiritController.h"
#include "game/data/DataManager.h"

namespace game {

void Func::SnowmanRefresh() {
    if (snowman) snowman->setActive(data().isBuySnowman());
}

void Func::SnowmanMedalCreatAndMoveToUi() {
    engine::Random& random = runtime().random();
    int count = 1;
    if (data().isBuySpirit_1()) {
        // Spirit 1 cheers whenever medals appear and turns one coin into three to five.
        if (auto* spirits = scene().instance<SpiritController>()) spirits->S1_Action();
        // The integer range leaves out its upper end, so 6 is never drawn.
        count = random.range(3, 6);
    }
    // Checked after the cheer, so spirit 1 acts even when no coin can appear.
    if (!poolCoin || !snowman) return;
    const engine::Vec3 at = snowman->transform().position();
    for (int i = 0; i < count; ++i) {
        // Scatters the coins to both sides of the snowman and only upwards, so they do not overlap
        // exactly.
        const float x = random.range(-0.3f, 0.3f);
        const float y = random.range(0.0f, 0.6f);
        poolCoin->next(at + engine::Vec3{x, y, 0});
    }
}

}  // namespace game
