#include <cmath>
#include <string>

#include "content/MainSceneParts.h"
#include "content/MainSceneValues.h"
#include "content/Prefabs.h"
#include "engine/pool/ObjectPool.h"
#include "engine/ui/NumberFormat.h"
#include "game/Func.h"
#include "game/shell/UiManagerScript.h"

namespace content::mainscene {

void buildForgeWorld(Builder& b, game::Func& func, game::UiManagerScript& hud) {
    b.sprite("Forge Background", nullptr, forge::kBackdropPosition, "forge/background", forge::kBackdropSize,
             sorting::kBackdrop);
    b.sprite("Forge Background Copy", nullptr, forge::kBackdropCopyPosition, "forge/background", forge::kBackdropSize,
             sorting::kBackdrop);
    b.sprite("Anvil", nullptr, forge::kAnvilPosition, "forge/anvil", forge::kAnvilSize, sorting::kAnvil);
    auto& sword = b.sprite("mainSword", nullptr, forge::kSwordPosition, "sword origin/1", forge::kSwordSize,
                           sorting::kSword);
    func.mainSword = &sword.gameObject();
    hud.imgWorldMainSwordImage = &sword;
    b.object("koon hammering pos", nullptr, forge::kKoonHammeringPos);

    func.poolMainSwordEffect = &pool(b, "poolMainSwordEffect", prefabs::hitEffect(), pools::kHitEffects);
    func.poolMainSwordDamage = &pool(b, "poolMainSwordDamage", prefabs::hammeringNumber(), pools::kNumbers);
    func.poolMainSwordDamageCri = &pool(b, "poolMainSwordDamageCri", prefabs::criticalNumber(), pools::kCriticalNumbers);
    func.lvUpPool = &pool(b, "lvUpPool", prefabs::levelUp(), pools::kLevelUps);
    func.idUpPool = &pool(b, "idUpPool", prefabs::swordChange(), pools::kSwordChanges);
    // Every flying medal pays when it lands, so none may be taken back in flight: the pool grows.
    func.poolCoin = &pool(b, "poolCoin", prefabs::flyingMedal(), pools::kCoins, true);
}

void buildRaidWorld(Builder& b, game::Func& func, game::UiManagerScript& hud) {
    b.sprite("Raid Background", nullptr, raid::kBackdropPosition, "raid/background", forge::kBackdropSize,
             sorting::kBackdrop);
    b.sprite("Raid Background Copy", nullptr, raid::kBackdropCopyPosition, "raid/background", forge::kBackdropSize,
             sorting::kRaidBackdropCopy);
    engine::GameObject& monster = b.object("mainRaidMonster", nullptr, raid::kMonsterPosition);
    func.mainRaidMonster = &monster;
    buildRaidBosses(b, func, hud, monster);

    // Child i stands for sword i + 1, left behind once the player forges past it.
    engine::GameObject& swords = b.object("raidSwordsParent", nullptr, raid::kSwordsCentre);
    hud.raidSwordsParent = &swords;
    const int perArc = (raid::kRaidSwords + 1) / 2;
    for (int i = 0; i < raid::kRaidSwords; ++i) {
        const bool inner = i < perArc;
        const int along = inner ? i : i - perArc;
        const int count = inner ? perArc : raid::kRaidSwords - perArc;
        const float step = count > 1 ? raid::kArcSpan / static_cast<float>(count - 1) : 0;
        const float side = along % 2 == 1 ? 1.0f : -1.0f;
        const float degrees = 90 + side * step * static_cast<float>((along + 1) / 2);
        const float radius = inner ? raid::kInnerArcRadius : raid::kOuterArcRadius;
        const engine::Vec3 at{radius * std::cos(degrees * engine::kDegToRad),
                              radius * std::sin(degrees * engine::kDegToRad), 0};
        const std::string number = engine::formatNumber(i + 1, "00");
        auto& sword = b.sprite("Raid Sword " + number, &swords, at, "swordAi/" + number, raid::kRaidSwordSize,
                               sorting::kRaidSword);
        sword.gameObject().setActive(false);
    }
}

}  // namespace content::mainscene
