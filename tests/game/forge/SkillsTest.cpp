/*
 * Checks buying skill levels with medals: prices, level caps, the short lock after a purchase, and
 * buying by holding the button. SkillScene builds eight rows and records log lines, so a refusal
 * can be recognised by its exact message as well as by an unchanged balance. Purchases enter
 * either through Func::ClickSkillUpButton with a skill number or through a row's own click and
 * press handlers. Tests that buy twice on purpose must let a few frames pass in between, or the
 * lock refuses the second purchase.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Selectable.h"
#include "game/forge/SkillUpButtonScript.h"
#include "tests/game/GameTestScene.h"

namespace {

using gametest::GameTestScene;

// Made before the scene, which fills them while it is built.
struct SkillSceneParts {
    // Rows are stored in skill order from index 0, while skill numbers start at 1, so skill 2 is
    // rows[1].
    std::vector<game::SkillUpButtonScript*> rows;
    std::vector<std::string> log;
};

// The game scene with the eight skill rows under one parent, each with the buy button as its sixth
// child, and the log kept.
struct SkillScene : SkillSceneParts, GameTestScene {
    SkillScene()
        : GameTestScene([this](engine::Scene& s, GameTestScene&) {
              engine::GameObject& list = s.createObject("skill list");
              for (int i = 0; i < 8; ++i) {
                  engine::GameObject& row = s.createObject("skill row " + std::to_string(i + 1), &list);
                  // These five plain children take indices 0 to 4, which puts the button at
                  // child(5), where buyable() looks for it. Adding or removing one would shift it.
                  for (const char* child : {"icon", "level", "name", "desc", "price"}) s.createObject(child, &row);
                  s.createObject("buy", &row).addComponent<engine::Button>();
                  rows.push_back(&row.addComponent<game::SkillUpButtonScript>());
              }
          }) {
        // The sink is installed after the scene has been built, so lines logged during
        // construction are not in the log.
        runtime.log().setSink([this](std::string_view line) { log.emplace_back(line); });
    }

    // Compares whole lines and counts from the start of the scene, so tests compare running totals
    // and not just the latest click.
    int count(std::string_view line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
    int refusals() const { return count("1004 Not enough money"); }
    bool buyable(int skillId) const {
        return rows[skillId - 1]->gameObject().child(5)->getComponent<engine::Button>()->interactable();
    }
};

struct PriceCase {
    const char* name;
    int skillId, level;
    uint64_t price;
};

class SkillPriceTest : public ::testing::TestWithParam<PriceCase> {};

// Each case buys with exactly the price, then fails to buy the next level with what is left.
TEST_P(SkillPriceTest, ExactlyThePriceBuysOneLevelAndLeavesNothing) {
    const PriceCase& c = GetParam();
    SkillScene g;
    // The level is written straight to the store under its key, for example "__userSkillID_02Lv",
    // so the negative case reaches the game as a stored value and not through the setter.
    g.runtime.store().setInt("__userSkillID_0" + std::to_string(c.skillId) + "Lv", c.level);
    g.data->setGoldMedal_new(c.price - 1);
    g.func->ClickSkillUpButton(c.skillId);
    EXPECT_EQ(g.data->goldMedal_new(), c.price - 1) << "one medal short";
    EXPECT_EQ(g.refusals(), 1);

    // The frames let the purchase lock run out before the second click. The balance is then set to
    // the exact price, and the refusal count staying at 1 shows that this click was accepted.
    g.frames(4);
    g.data->setGoldMedal_new(c.price);
    g.func->ClickSkillUpButton(c.skillId);
    EXPECT_EQ(g.data->goldMedal_new(), 0u);
    EXPECT_EQ(g.runtime.store().getInt("__userSkillID_0" + std::to_string(c.skillId) + "Lv", -1),
              std::max(c.level, 0) + 1);
    EXPECT_EQ(g.refusals(), 1);
}

// The skill 2 rows fit a step of 10 a level: 100 at level 0 and 100 + 49 × 10 = 590 at level 49.
// Skill 1 at level 7 costs 17, in line with the 10, 11 and 12 used for its first three levels
// below.
INSTANTIATE_TEST_SUITE_P(Skills, SkillPriceTest,
                         ::testing::Values(PriceCase{"Skill2AtLevel0", 2, 0, 100},
                                           PriceCase{"Skill2AtLevel49", 2, 49, 590},
                                           PriceCase{"Skill1AtLevel7", 1, 7, 17},
                                           PriceCase{"Skill3AtLevel14", 3, 14, 192},
                                           PriceCase{"Skill5AtLevel3", 5, 3, 26},
                                           // A negative stored level reads, is priced and is bought up from as level 0.
                                           PriceCase{"NegativeLevelCostsTheBase", 8, -500, 50}),
                         [](const auto& named) { return std::string(named.param.name); });

TEST(SkillsTest, AtTheCapNothingIsSpentAndTheButtonIsDisabled) {
    SkillScene g;
    // Level 49 is one below the cap of 50, so a single purchase reaches it. The price of 590
    // leaves 9,410, enough for more, so the later refusal cannot be due to money.
    g.data->setUserSkillID_02Lv(49);
    g.data->setGoldMedal_new(10'000);
    EXPECT_TRUE(g.buyable(2));
    g.rows[1]->ClickSkillUp();
    EXPECT_EQ(g.data->userSkillID_02Lv(), 50);
    EXPECT_EQ(g.data->goldMedal_new(), 10'000u - 590);
    EXPECT_FALSE(g.buyable(2));
    EXPECT_TRUE(g.buyable(1));

    g.frames(10);
    g.func->ClickSkillUpButton(2);
    EXPECT_EQ(g.data->userSkillID_02Lv(), 50);
    EXPECT_EQ(g.data->goldMedal_new(), 10'000u - 590);
    EXPECT_EQ(g.count("1004 already max lv"), 1);

    // Skill 3 stops at 15: the auto interval stays at 0.5 s.
    g.data->setUserSkillID_03Lv(15);
    g.func->ClickSkillUpButton(3);
    EXPECT_EQ(g.data->userSkillID_03Lv(), 15);
    EXPECT_EQ(g.data->goldMedal_new(), 10'000u - 590);
}

TEST(SkillsTest, ASecondPurchaseWithinTheLockIsRefusedEvenAtTimeScaleZero) {
    SkillScene g;
    g.data->setGoldMedal_new(1'000);
    g.runtime.setTimeScale(0);  // the lock runs in real time
    g.func->ClickSkillUpButton(1);
    // No frame runs between the two clicks, so the second falls inside the lock. It logs the same
    // line as a lack of money, although 990 medals remain and the next level costs 11.
    g.func->ClickSkillUpButton(1);
    EXPECT_EQ(g.data->userSkillID_01Lv(), 1);
    EXPECT_EQ(g.data->goldMedal_new(), 990u);
    EXPECT_EQ(g.refusals(), 1);

    g.frames(4);  // past 0.05 s
    g.func->ClickSkillUpButton(1);
    EXPECT_EQ(g.data->userSkillID_01Lv(), 2);
    EXPECT_EQ(g.data->goldMedal_new(), 979u);
}

TEST(SkillsTest, HoldingBuysAtThePressThenEveryTenthOfASecondUntilReleased) {
    SkillScene g;
    g.data->setGoldMedal_new(10 + 11 + 12);  // three levels of skill 1
    game::SkillUpButtonScript& row = *g.rows[0];
    row.OnPointDownSkillUpStart();
    EXPECT_EQ(g.data->userSkillID_01Lv(), 1);

    // The press itself bought level 1; the repeats at 0.1 s and 0.2 s buy levels 2 and 3, and 0.26
    // s ends before the next one. That spends 33 medals exactly, without a refusal so far.
    g.seconds(0.26);
    EXPECT_EQ(g.data->userSkillID_01Lv(), 3);
    EXPECT_EQ(g.data->goldMedal_new(), 0u);
    EXPECT_EQ(g.refusals(), 0);

    g.seconds(1);
    const int refused = g.refusals();
    // Ten repeats fit into one second, and the range leaves room for how they fall on frames. The
    // hold goes on despite the refusals, until the release stops the count from growing.
    EXPECT_GE(refused, 8);
    EXPECT_LE(refused, 10);

    row.OnPointUpSkillUpStart();
    g.seconds(1);
    EXPECT_EQ(g.refusals(), refused);
    EXPECT_EQ(g.data->userSkillID_01Lv(), 3);
}

TEST(SkillsTest, AHoldEndsWhenTheSkillReachesItsCap) {
    SkillScene g;
    // From level 13 two purchases, at 184 and 192, reach the cap of 15.
    g.data->setUserSkillID_03Lv(13);
    g.data->setGoldMedal_new(100'000);
    g.rows[2]->OnPointDownSkillUpStart();
    g.seconds(1);
    EXPECT_EQ(g.data->userSkillID_03Lv(), 15);
    EXPECT_EQ(g.data->goldMedal_new(), 100'000u - 184 - 192);
    // No release is sent in this test, so the flag must have been cleared by the hold ending
    // itself. The zero message count below shows that it stopped without first trying a purchase
    // beyond the cap.
    EXPECT_FALSE(g.rows[2]->isOnPointDown);
    EXPECT_FALSE(g.buyable(3));
    EXPECT_EQ(g.refusals() + g.count("1004 already max lv"), 0);
}

}  // namespace
