/*
 * Runs a raid with 42 swords in simulated time and checks which swords strike, how hard, and
 * whether the boss loses hit points. RaidSwordsScene has the sword id and hit points stored first,
 * then builds the swords and refreshes the page. The tests then advance time and read the boss's
 * remaining hit points or the swords' own state.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "game/companions/SwordAttackScript.h"
#include "tests/game/battle/BattleTestScene.h"

namespace {

using battletest::BattleTestScene;

constexpr int kRaidSwords = 42;

// The raid scene with the 42 raid swords, alternately left and right of the boss, with the sword id
// and the boss's hit points the test gives.
struct RaidSwordsScene : BattleTestScene {
    engine::GameObject* swords = nullptr;

    explicit RaidSwordsScene(int swordId)
        : BattleTestScene([swordId](engine::SettingsStore& store) {
              store.setInt("__userSwordId", swordId);
              store.setString("__remainMonsterHp", "1000000");
          }) {
        noCriticals();
        swords = &runtime.scene().createObject("raidSwordsParent");
        swords->transform().setLocalPosition({-15, 0, 0});
        for (int i = 0; i < kRaidSwords; ++i) {
            // Creation order fixes the ids: child 0 is sword 1 at (-2, 0), child 1 is sword 2 at
            // (2, 0.1), so odd ids stand on the left.
            engine::GameObject& sword = runtime.scene().createObject("raid sword", swords);
            const bool left = i % 2 == 0;
            sword.transform().setLocalPosition({left ? -2.0f : 2.0f, static_cast<float>(i) * 0.1f, 0});
            sword.addComponent<engine::SpriteRenderer>("", engine::Vec2{0.5f, 0.5f});
            sword.addComponent<game::SwordAttackScript>().isLeft = left;
            sword.setActive(false);
        }
        ui->raidSwordsParent = swords;
        ui->PageLoadUiRefresh(6);
    }

    // Takes a 1-based id up to 42; id 0 would wrap to a huge index in the cast.
    game::SwordAttackScript& sword(int id) { return *swords->child(static_cast<size_t>(id - 1))->getComponent<game::SwordAttackScript>(); }
};

TEST(RaidSwordsTest, TheFirstSwordLeavesNoSwordBehind) {
    RaidSwordsScene t(1);
    t.seconds(5);
    EXPECT_EQ(t.data->remainMonsterHp(), 1'000'000u);
}

TEST(RaidSwordsTest, EachSwordLeftBehindStrikesWithItsMaximumLevelAttackFromItsOwnSide) {
    RaidSwordsScene t(4);
    t.seconds(2.1);  // 0.5 s, then at most 1.5 s to the first strike
    // 15, 30 and 60 for swords 1 to 3.
    const uint64_t maxLevelAttack[] = {10 + 5 * 1, 20 + 5 * 2, 40 + 5 * 4};
    for (int id = 1; id <= 3; ++id) {
        game::SwordAttackScript& sword = t.sword(id);
        EXPECT_EQ(sword.swordId, id);
        EXPECT_EQ(sword.attackingPowerAndIsCri.value, maxLevelAttack[id - 1]) << "sword " << id;
        const float towardsBoss = sword.isLeft ? 0.5f : -0.5f;
        // The tolerance is half the distance, so a sword that stands still or moves the wrong way
        // fails.
        EXPECT_NEAR(sword.pos.x - sword.transform().position().x, towardsBoss, 0.25f) << "sword " << id;
        EXPECT_EQ(sword.gameObject().getComponent<engine::SpriteRenderer>()->sprite(),
                  "swordAi/0" + std::to_string(id));
    }
    EXPECT_FALSE(t.sword(4).gameObject().activeSelf());
    // The time of the first strike varies, so the test asks for a loss, not for its size.
    EXPECT_LT(t.data->remainMonsterHp(), 1'000'000u);
}

TEST(RaidSwordsTest, SwordsWaitWhileTheBossDiesOrAPopupIsOpenAndGoOnAfterwards) {
    RaidSwordsScene t(10);
    t.func->isBossDead = true;
    t.seconds(3);
    EXPECT_EQ(t.data->remainMonsterHp(), 1'000'000u);
    t.func->isBossDead = false;
    t.pages->OpenPopupCountChange(1);
    t.seconds(3);
    EXPECT_EQ(t.data->remainMonsterHp(), 1'000'000u);
    t.pages->OpenPopupCountChange(-1);
    // Just over the longest wait of 1.5 s, so a strike must have landed by now.
    t.seconds(1.6);
    EXPECT_LT(t.data->remainMonsterHp(), 1'000'000u);
}

}  // namespace
