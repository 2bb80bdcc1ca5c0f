/*
 * Builds a small scene holding the string tables and a component that reads them early, then
 * checks the tables' sizes, chosen values and row-to-row growth. The tables are empty after
 * loading and fill on the first tick, so the tests go through filledTables(), which runs that
 * tick. The reader is created before the tables and asks for the fill itself, which shows that an
 * early caller gets full rows and that the tables' own start adds no second set.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "game/data/StringDataScript.h"

using game::StringDataScript;

namespace {

// Reads the sword table on its own first frame, which may come before the tables' own.
class EarlyReader : public engine::Component {
public:
    size_t swordsSeen = 0;

protected:
    // Runs on the first tick, when the whole scene is built, so the tables can be found although
    // their object is created after this one.
    void start() override {
        auto* tables = scene().instance<StringDataScript>();
        tables->fill();
        swordsSeen = tables->listSwordStringData.size();
    }
};

struct StringDataScriptTest : ::testing::Test {
    engine::Runtime runtime;
    EarlyReader* reader = nullptr;

    // Loading builds the objects but runs no frame, which lets a test look at the tables while
    // they are still empty.
    StringDataScriptTest() {
        runtime.addScene("Main", [this](engine::Scene& scene) {
            reader = &scene.createObject("Reader").addComponent<EarlyReader>();
            scene.createObject("StringData").addComponent<StringDataScript>();
        });
        runtime.loadSceneNow("Main");
    }
    StringDataScript& tables() { return *runtime.scene().instance<StringDataScript>(); }
    // Advances the runtime by a frame on each call, so a test calls it once and keeps the
    // reference.
    const StringDataScript& filledTables() {
        runtime.tick(1.0 / 60);
        return tables();
    }
};

TEST_F(StringDataScriptTest, TablesFillOnceOnTheFirstFrame) {
    EXPECT_TRUE(tables().listMonsterStringData.empty());
    EXPECT_TRUE(tables().listSwordStringData.empty());

    const StringDataScript& t = filledTables();
    EXPECT_EQ(reader->swordsSeen, 43u);
    EXPECT_EQ(t.listMonsterStringData.size(), 30u);
    EXPECT_EQ(t.listSkillStringData.size(), 8u);
    EXPECT_EQ(t.listSwordStringData.size(), 43u);
    EXPECT_EQ(t.listCreatureStringData.size(), 31u);

    // A further fill() must leave the rows alone. t refers to the same component, so appended rows
    // would show here as 86 swords.
    tables().fill();
    EXPECT_EQ(t.listSwordStringData.size(), 43u);
}

TEST_F(StringDataScriptTest, BalanceValuesBeyondThirtyTwoBits) {
    const StringDataScript& t = filledTables();
    // Indices are one less than the stage or id, so this is stage 8. The value is above
    // 2,147,483,647, the largest signed 32-bit number; the next one needs 64 bits.
    EXPECT_EQ(t.listMonsterStringData[7].hp, 2'500'000'000u);
    EXPECT_EQ(t.listMonsterStringData[29].hp, 2'000'000'000'000'000'000u);
    EXPECT_EQ(t.listSwordStringData[39].touchCount, 3'999'000'000u);
    EXPECT_EQ(t.listSwordStringData[25].atkDamage, 2'480'000'000);
    EXPECT_EQ(t.listSwordStringData[42].atkDamage, 500'000'000'000'000);
    EXPECT_EQ(t.listCreatureStringData.back().requireMedal, 0u);
    EXPECT_EQ(t.listCreatureStringData.back().hammerPow, 51.0f);
    // The text is compared whole, so the carriage return before the line feed counts as well.
    EXPECT_EQ(t.listSwordStringData[0].story, "흔한 나무 방패.\r\n적당히 튼튼한 목재로 나름 튼튼하게 잘 짜여져 있다.");
    EXPECT_EQ(t.listSwordStringData[1].story, "금속 징을 박은 나무 방패.\r\n코팅을 하여 좀 더 견고해졌다.");
}

// Shape rules that a mistyped literal (a dropped zero, a swapped row) would break.
TEST_F(StringDataScriptTest, RowsAreNumberedAndGrowStageByStage) {
    const StringDataScript& t = filledTables();
    for (size_t i = 0; i < t.listMonsterStringData.size(); ++i) {
        const auto& m = t.listMonsterStringData[i];
        EXPECT_EQ(m.stage, static_cast<int>(i + 1));
        // The first row has no row before it, and i - 1 would wrap to a huge index because i is
        // unsigned.
        if (i == 0) continue;
        EXPECT_GT(m.hp, t.listMonsterStringData[i - 1].hp) << "stage " << m.stage;
        EXPECT_GT(m.reword, t.listMonsterStringData[i - 1].reword) << "stage " << m.stage;
    }
    for (size_t i = 0; i < t.listSkillStringData.size(); ++i) {
        const auto& s = t.listSkillStringData[i];
        EXPECT_EQ(s.id, static_cast<int>(i + 1));
        EXPECT_TRUE(s.desc.ends_with("\r\n")) << "skill " << s.id;
    }
    for (size_t i = 0; i < t.listSwordStringData.size(); ++i) {
        const auto& s = t.listSwordStringData[i];
        EXPECT_EQ(s.id, static_cast<int>(i + 1));
        // Three bands: ids 1 to 4 stop at level 5, ids 5 to 42 at level 10, and the last sword,
        // 43, at 9,999.
        EXPECT_EQ(s.maxLv, s.id <= 4 ? 5 : s.id <= 42 ? 10 : 9'999) << "sword " << s.id;
        const size_t breaks = [&] {
            size_t n = 0;
            // Moves on by 2 to step past the pair just found. Two breaks mean three lines, so the
            // allowed 1 to 3 breaks give two to four lines.
            for (size_t at = s.story.find("\r\n"); at != std::string::npos; at = s.story.find("\r\n", at + 2)) ++n;
            return n;
        }();
        EXPECT_TRUE(breaks >= 1 && breaks <= 3) << "sword " << s.id << " story has " << breaks + 1 << " lines";
        EXPECT_FALSE(s.story.ends_with("\r\n")) << "sword " << s.id;
        if (i == 0) continue;
        const auto& before = t.listSwordStringData[i - 1];
        EXPECT_GT(s.touchCount, before.touchCount) << "sword " << s.id;
        EXPECT_GT(s.atkDamage, before.atkDamage) << "sword " << s.id;
        EXPECT_GT(s.clearReward, before.clearReward) << "sword " << s.id;
    }
    for (size_t i = 0; i < t.listCreatureStringData.size(); ++i) {
        const auto& c = t.listCreatureStringData[i];
        // Levels count from 0 while stages and ids count from 1, so the 31 rows run from level 0
        // to level 30.
        EXPECT_EQ(c.lv, static_cast<int>(i));
        EXPECT_EQ(c.canIlvUp, i == 5 || i == 15) << "level " << i;
        if (i == 0) continue;
        EXPECT_GT(c.hammerPow, t.listCreatureStringData[i - 1].hammerPow) << "level " << i;
    }
}

}  // namespace
