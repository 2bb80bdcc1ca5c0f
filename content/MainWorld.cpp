/*
 * Builds the world objects behind the two fights: the forge with its anvil, main sword and effect
 * pools, and the raid with its monster and the rows of swords around it. Both functions place
 * sprites through the Builder and store pointers in Func and UiManagerScript, which use them
 * later. The raid swords are laid out by formula on two arcs a side, and their order under the
 * parent carries meaning, so they must be created in sequence.
 */
#include <cmath>
#include <string>

#include "content/MainSceneParts.h"
#include "content/MainSceneValues.h"
#include "content/Prefabs.h"
#include "engine/pool/ObjectPool.h"
#include "engine/ui/NumberFormat.h"
#include "game/Func.h"
#include "game/companions/SwordAttackScript.h"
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
    // Func and the hud share this one sword: Func holds the object, the hud its sprite renderer.
    func.mainSword = &sword.gameObject();
    hud.imgWorldMainSwordImage = &sword;
    b.object("koon hammering pos", nullptr, forge::kKoonHammeringPos);

    // Each pool pairs a prefab with the number of copies it is set up for.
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
    // The bosses are built on the monster object, so it has to exist first.
    buildRaidBosses(b, func, hud, monster);

    // Child i stands for sword i + 1, left behind once the player forges past it.
    engine::GameObject& swords = b.object("raidSwordsParent", nullptr, raid::kSwordsCentre);
    hud.raidSwordsParent = &swords;
    // Both halvings round up, so an odd sword or an odd place goes to the left side and to the
    // inner arc. With 20 swords there are 10 a side and 5 on each inner arc.
    const int perSide = (raid::kRaidSwords + 1) / 2;
    // One less than this is the divisor of t below, so it must be at least 2, which takes at least
    // 5 swords.
    const int perInnerArc = (perSide + 1) / 2;
    for (int i = 0; i < raid::kRaidSwords; ++i) {
        // Even indices go left and odd ones right, so swords 0 and 1 form a pair with the same k
        // at the same height.
        const bool left = i % 2 == 0;
        const int k = i / 2;  // its place on its side, from the top down, the inner arc first
        const bool inner = k < perInnerArc;
        const int along = inner ? k : k - perInnerArc;
        // The outer arc sits half a step lower, between the inner swords.
        const float t = (static_cast<float>(along) + (inner ? 0 : 0.5f)) / static_cast<float>(perInnerArc - 1);
        // With 5 on the inner arc, t runs 0, 0.25 up to 1 there, and 0.125 up to 1.125 on the
        // outer arc, whose last sword therefore lies a little past the end of the span.
        const float fromTop = raid::kArcTop + raid::kArcSpan * t;
        // 90 degrees is straight up, and the two sides open away from it by the same angle. A
        // fromTop of 30 gives 120 on the left and 60 on the right, so the cosines are -0.5 and 0.5
        // and the sines are equal.
        const float degrees = left ? 90 + fromTop : 90 - fromTop;
        const float radius = inner ? raid::kInnerArcRadius : raid::kOuterArcRadius;
        const engine::Vec3 at{radius * std::cos(degrees * engine::kDegToRad),
                              radius * std::sin(degrees * engine::kDegToRad), 0};
        // Two digits with a leading zero, so i = 0 gives "01"; the picture names depend on this
        // form.
        const std::string number = engine::formatNumber(i + 1, "00");
        auto& sword = b.sprite("Raid Sword " + number, &swords, at, "swordAi/" + number, raid::kRaidSwordSize,
                               sorting::kRaidSword);
        sword.gameObject().addComponent<game::SwordAttackScript>().isLeft = left;
        sword.gameObject().setActive(false);
    }
}

}  // namespace content::mainscene
