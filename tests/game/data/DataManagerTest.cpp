/*
 * Checks that DataManager's typed accessors, the declared key schema and the raw settings store
 * agree with one another. Each test works in a DataWorld: an in-memory store, the declared player
 * keys and a loaded scene holding one DataManager. Tests edit the store and read through the
 * accessors, or call setters and look at what landed in the store. One table pairs each key with
 * its accessor and default, and the sweeping tests walk that table, so a key missing from either
 * side shows up. Captured log lines let the malformed-text test count warnings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/StateSchema.h"
#include "game/data/DataManager.h"

using engine::StateSchema;
using engine::StateValue;
using game::DataManager;

namespace {

constexpr uint64_t kU64Max = std::numeric_limits<uint64_t>::max();

// Kept apart from the gtest fixture so that it can serve as its base and also be built several
// times within one test, as the malformed-text test does to start each input with an empty log and
// store.
struct DataWorld {
    std::vector<std::string> logLines;  // outlives the runtime, whose teardown may still log
    engine::Runtime runtime;

    DataWorld() {
        runtime.setStore(std::make_unique<engine::MemoryStore>());
        game::declarePlayerStateKeys(runtime.service<StateSchema>());
        // The sink goes in before the scene loads, so lines logged during the load are captured
        // too; a test that expects exactly one line therefore also expects a silent load. The
        // lambda holds this, so a DataWorld has to stay at its address while the runtime lives.
        runtime.log().setSink([this](std::string_view line) { logLines.emplace_back(line); });
        runtime.addScene("Main", [](engine::Scene& scene) { scene.createObject("DataManager").addComponent<DataManager>(); });
        runtime.loadSceneNow("Main");
    }
    // Looks the instance up on each call instead of keeping it, because loading a scene again
    // replaces the component. A reference taken before such a load must not be used after it.
    // Needs a loaded scene that holds a DataManager.
    DataManager& data() { return *runtime.scene().instance<DataManager>(); }
    engine::SettingsStore& store() { return runtime.store(); }
};

// StateValue is a variant, and two variants are equal only if they hold the same alternative. A
// fallback must therefore be spelled in the accessor's exact type: int64_t{0} does not equal
// uint64_t{0}, even though both are zero.
struct Property {
    const char* key;
    std::function<StateValue(const DataManager&)> read;
    StateValue fallback;  // what a fresh installation reads
};

// The explicit return type lets each accessor's own return type pick the variant alternative, so
// an accessor that changed from signed to unsigned would fail the comparison with its fallback.
#define READ(name) [](const DataManager& d) -> StateValue { return d.name(); }

// Built once on first use and returned by reference, so its order stays fixed for the whole run.
// The store sweep relies on that when it pairs rows with expected values by index. A newly
// declared key needs a row here, or the size check against the schema fails.
const std::vector<Property>& allProperties() {
    static const std::vector<Property> properties = {
        {"__isInfinityRaid", READ(isInfinityRaid), false},
        {"__infinityBadge", READ(infinityBadge), int64_t{0}},
        {"__infinityTotalDamage", READ(infinityTotalDamage), uint64_t{0}},
        {"__userSwordId", READ(userSwordId), int64_t{1}},
        {"__userSwordLv", READ(userSwordLv), int64_t{0}},
        {"__isBuyNoAd", READ(isBuyNoAd), false},
        {"__isBuyPackA", READ(isBuyPackA), false},
        {"__isBuyPackS", READ(isBuyPackS), false},
        {"__isBuyPackZ", READ(isBuyPackZ), false},
        {"__isBuySpirit_1", READ(isBuySpirit_1), false},
        {"__isBuySpirit_2", READ(isBuySpirit_2), false},
        {"__isBuySpirit_3", READ(isBuySpirit_3), false},
        {"__isBuySnowman", READ(isBuySnowman), false},
        {"__currentStageId", READ(currentStageId), int64_t{1}},
        {"__goldMedal", READ(goldMedal), int64_t{0}},
        {"__goldMedal_new", READ(goldMedal_new), uint64_t{0}},
        {"__gem", READ(gem), uint64_t{0}},
        {"__remainMonsterHp", READ(remainMonsterHp), uint64_t{5000}},
        {"__remainHammeringCount", READ(remainHammeringCount), uint64_t{100}},
        {"__potion_01", READ(potion_01), int64_t{0}},
        {"__potion_02", READ(potion_02), int64_t{0}},
        {"__potion_03", READ(potion_03), int64_t{0}},
        {"__potion_04", READ(potion_04), int64_t{0}},
        {"__userSkillID_01Lv", READ(userSkillID_01Lv), int64_t{0}},
        {"__userSkillID_02Lv", READ(userSkillID_02Lv), int64_t{0}},
        {"__userSkillID_03Lv", READ(userSkillID_03Lv), int64_t{0}},
        {"__userSkillID_04Lv", READ(userSkillID_04Lv), int64_t{0}},
        {"__userSkillID_05Lv", READ(userSkillID_05Lv), int64_t{0}},
        {"__userSkillID_06Lv", READ(userSkillID_06Lv), int64_t{0}},
        {"__userSkillID_07Lv", READ(userSkillID_07Lv), int64_t{0}},
        {"__userSkillID_08Lv", READ(userSkillID_08Lv), int64_t{0}},
        {"__currentCreatureLv", READ(currentCreatureLv), int64_t{0}},
        {"__currentLvGetMedalInRequireAmount", READ(currentLvGetMedalInRequireAmount), uint64_t{0}},
        {"__creatureHatchingRemainSec", READ(creatureHatchingRemainSec), int64_t{3600}},
        {"__saveDataKey", READ(saveDataKey), std::string("_")},
        {"__isAutoHammering", READ(isAutoHammering), false},
        {"__isOnKeepScreen", READ(isOnKeepScreen), false},
        {"__isOnEffectSound", READ(isOnEffectSound), true},
        {"__isOnBgmSound", READ(isOnBgmSound), true},
        {"__attackDamage", READ(attackDamage), uint64_t{10}},
        {"__attackDamage_uiDisplay", READ(attackDamage_uiDisplay), uint64_t{10}},
        {"__pendingAdReward", READ(pendingAdReward), int64_t{0}},
        {"__manualHammering", READ(manualHammering), int64_t{1}},
        {"__manualHammering_uiDisplay", READ(manualHammering_uiDisplay), uint64_t{10}},
        {"__autoHammering", READ(autoHammering), int64_t{1}},
        {"__autoHammering_uiDisplay", READ(autoHammering_uiDisplay), uint64_t{10}},
        {"__manualGetMedalRate", READ(manualGetMedalRate), 2.0f},
        {"__autoGetMedalRate", READ(autoGetMedalRate), 1.0f},
        {"__userAutoHammeringSecTerm", READ(userAutoHammeringSecTerm), 2.0f},
        {"__userManualHammeringCriticalRate", READ(userManualHammeringCriticalRate), 2.0f},
        {"__userAutoHammeringCriticalRate", READ(userAutoHammeringCriticalRate), 1.0f},
        {"__userAttackDamageCriticalRate", READ(userAttackDamageCriticalRate), 2.0f},
        {"__isGetHidden_1", READ(isGetHidden_1), false},
        {"__isGetHidden_2", READ(isGetHidden_2), false},
        {"__isGetHidden_3", READ(isGetHidden_3), false},
        {"__isSkipTutorial", READ(isSkipTutorial), false},
        {"__isSkipTutorial_1113", READ(isSkipTutorial_1113), false},
        {"__isSkipTutorial_1206", READ(isSkipTutorial_1206), false},
    };
    return properties;
}

#undef READ

// Uses EXPECT so that one wrong default does not hide the others; the key is printed because the
// loop gives no other hint of which row failed.
void expectAllDefaults(const DataManager& data) {
    for (const Property& p : allProperties()) EXPECT_EQ(p.read(data), p.fallback) << p.key;
}

// gtest builds a new fixture for each test, so stored values and log lines do not carry over
// between tests.
struct DataManagerTest : ::testing::Test, DataWorld {};

TEST_F(DataManagerTest, EmptyStoreReadsDefaultsAndToolsKnowEveryKey) {
    expectAllDefaults(data());

    const auto& schema = runtime.service<StateSchema>();
    // With distinct keys in the table, equal sizes here and a successful lookup of each row below
    // mean that neither side has a key the other lacks.
    EXPECT_EQ(schema.keys().size(), allProperties().size());
    for (const Property& p : allProperties()) {
        const StateSchema::Key* key = schema.findKey(p.key);
        ASSERT_NE(key, nullptr) << p.key;
        // The schema holds its own copy of the default, so it is compared separately from what the
        // accessor returned above; the two could otherwise drift apart.
        EXPECT_EQ(key->defaultValue, p.fallback) << p.key;
    }
}

// Each property reads its own key in its own encoding; wiping the store brings back every default.
TEST_F(DataManagerTest, EveryKeyReadsItsStoredValueUntilTheStoreIsWiped) {
    const auto& schema = runtime.service<StateSchema>();
    std::vector<StateValue> expected;
    for (const Property& p : allProperties()) {
        // The encoding decides which store call writes the sample. The samples 7, 9.5, 123 and
        // "k3y" differ from every default of their type in the table, so an accessor that ignored
        // the store would fail, and they lie inside the keys' ranges, so they come back unclamped.
        switch (schema.findKey(p.key)->encoding) {
            case StateSchema::Encoding::Int: store().setInt(p.key, 7); expected.emplace_back(int64_t{7}); break;
            case StateSchema::Encoding::Bool: {
                // A fixed sample would equal the default of some flags, so the opposite of each
                // default is stored: __isOnBgmSound defaults to true and gets 0, __isBuyNoAd
                // defaults to false and gets 1.
                const bool flipped = !std::get<bool>(p.fallback);
                store().setInt(p.key, flipped ? 1 : 0);
                expected.emplace_back(flipped);
                break;
            }
            case StateSchema::Encoding::Float: store().setFloat(p.key, 9.5f); expected.emplace_back(9.5f); break;
            case StateSchema::Encoding::U64Text: store().setString(p.key, "123"); expected.emplace_back(uint64_t{123}); break;
            case StateSchema::Encoding::Text: store().setString(p.key, "k3y"); expected.emplace_back(std::string("k3y")); break;
        }
    }
    // Each case above appends exactly one value, so expected[i] belongs to row i.
    for (size_t i = 0; i < allProperties().size(); ++i)
        EXPECT_EQ(allProperties()[i].read(data()), expected[i]) << allProperties()[i].key;

    // The accessors have just returned the samples, so getting the defaults now shows that no
    // earlier value is remembered outside the store.
    store().deleteAll();
    expectAllDefaults(data());
}

// Looks at the raw store straight after the setters, with no frame run in between, so a write put
// off to a later tick would fail. Reading through the accessors alone would not reveal the
// encoding.
TEST_F(DataManagerTest, SettersWriteTheEncodingAtOnce) {
    DataManager& d = data();
    d.setIsBuyNoAd(true);
    d.setIsOnBgmSound(false);
    d.setGoldMedal_new(kU64Max);
    // Zero is also the default for this key, yet the setter must still write the text "0", as
    // checked below.
    d.setGem(0);
    d.setUserSwordId(43);
    d.setManualGetMedalRate(3.25f);
    d.setSaveDataKey("A1b2");

    // The fallback -1 is neither 0 nor 1, so a key that was never written cannot pass for a stored
    // flag.
    EXPECT_EQ(store().getInt("__isBuyNoAd", -1), 1);
    EXPECT_EQ(store().getInt("__isOnBgmSound", -1), 0);
    // This is 2^64 - 1, far beyond what an int can hold, which is why such amounts are kept as
    // decimal text.
    EXPECT_EQ(store().getString("__goldMedal_new"), "18446744073709551615");
    EXPECT_EQ(store().getString("__gem"), "0");
    EXPECT_EQ(store().getInt("__userSwordId"), 43);
    EXPECT_EQ(store().getFloat("__manualGetMedalRate"), 3.25f);
    EXPECT_EQ(store().getString("__saveDataKey"), "A1b2");

    EXPECT_EQ(d.goldMedal_new(), kU64Max);
    EXPECT_TRUE(d.isBuyNoAd());
    EXPECT_FALSE(d.isOnBgmSound());
}

TEST_F(DataManagerTest, BoolReadsAnyNonZeroIntegerAsTrue) {
    for (const auto& [stored, expected] : std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {2, true}, {-1, true}}) {
        store().setInt("__isBuySnowman", stored);
        EXPECT_EQ(data().isBuySnowman(), expected) << stored;
    }
}

// Out-of-range stored numbers (edited files, a foreign cloud save) read as the nearest valid one,
// and text longer than its field can hold as the default.
TEST_F(DataManagerTest, OutOfRangeValuesReadAsTheNearestValidOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* key;
        // The value as the store keeps it: an int, a float or a string. The read member below is
        // in the accessor's type, so a stored int -1 is compared with an int64_t{0}.
        engine::SettingsStore::Value stored;
        StateValue read;
    };
    // The rows sit on and just past the limits: skill 03 keeps 15 and turns 25 into 15, and text
    // of 64 characters is kept while 65 gives the default. For the auto-hammering term, 0 and -2
    // rise to the minimum 1.6, but NaN and infinity have no nearest valid number and give the
    // default 2.0.
    const std::vector<Case> cases = {
        {"__userSwordLv", -1, int64_t{0}},
        {"__userSwordLv", 7, int64_t{7}},
        {"__userSwordId", -3, int64_t{1}},
        {"__potion_01", -1, int64_t{0}},
        {"__potion_04", std::numeric_limits<int>::min(), int64_t{0}},
        {"__currentStageId", 0, int64_t{1}},
        {"__currentStageId", -1, int64_t{1}},
        {"__currentStageId", 30, int64_t{30}},
        {"__userSkillID_03Lv", 25, int64_t{15}},
        {"__userSkillID_03Lv", 15, int64_t{15}},
        {"__userSkillID_02Lv", 51, int64_t{50}},
        {"__userSkillID_08Lv", -2, int64_t{0}},
        {"__userSkillID_01Lv", std::numeric_limits<int>::max(), int64_t{99'999}},
        {"__userAutoHammeringSecTerm", 0.0f, 1.6f},
        {"__userAutoHammeringSecTerm", -2.0f, 1.6f},
        {"__userAutoHammeringSecTerm", nan, 2.0f},
        {"__userAutoHammeringSecTerm", inf, 2.0f},
        {"__userAutoHammeringSecTerm", 3.0f, 3.0f},
        {"__goldMedal", -5, int64_t{-5}},  // a key without a range reads as stored
        {"__saveDataKey", std::string(64, 'k'), std::string(64, 'k')},
        {"__saveDataKey", std::string(65, 'k'), std::string("_")},
    };
    for (const Case& c : cases) {
        // Picks the setter from the type the row holds, with string as the remaining alternative.
        // Rows share one store, and a later row for the same key simply overwrites the earlier
        // value.
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) store().setInt(c.key, v);
                else if constexpr (std::is_same_v<T, float>) store().setFloat(c.key, v);
                else
                    store().setString(c.key, v);
            },
            c.stored);
        // One side is made a std::string so that the characters are compared; comparing two const
        // char pointers would compare addresses.
        const auto property = std::find_if(allProperties().begin(), allProperties().end(),
                                           [&](const Property& p) { return std::string(p.key) == c.key; });
        ASSERT_NE(property, allProperties().end()) << c.key;
        EXPECT_EQ(property->read(data()), c.read) << c.key << " stored as " << testing::PrintToString(c.stored);
    }
    // The skill accessor by id goes through the same reads.
    store().setInt("__userSkillID_03Lv", 99);
    // 99 is above this skill's limit of 15, so the lookup by id must clamp just as the named
    // accessor does.
    EXPECT_EQ(data().skillLevel(3), 15);
}

TEST(DataManagerMalformedTest, NonDecimalU64TextReadsDefaultAndWarnsOnce) {
    // Only bare decimal digits that fit are accepted: signs, spaces, separators and exponents are
    // refused, and the last entry is one more than the largest uint64_t.
    const std::vector<std::string> malformed = {
        "", "abc", "-1", "+5", " 12", "12 ", "1,000", "1e3", "18446744073709551616"};
    for (const std::string& text : malformed) {
        DataWorld world;
        world.store().setString("__remainMonsterHp", text);
        EXPECT_EQ(world.data().remainMonsterHp(), 5000u) << "'" << text << "'";
        // Reads the same bad value again: the default must come back, but the log count below must
        // still be one.
        EXPECT_EQ(world.data().remainMonsterHp(), 5000u);
        ASSERT_EQ(world.logLines.size(), 1u) << "'" << text << "'";
        EXPECT_NE(world.logLines[0].find("warning"), std::string::npos);
        EXPECT_NE(world.logLines[0].find("__remainMonsterHp"), std::string::npos) << world.logLines[0];
    }

    DataWorld world;
    // Gem is kept as text, so the stored int is not converted: the read gives 0, not 12, and
    // warns.
    world.store().setInt("__gem", 12);  // a value of the wrong type is just as foreign
    EXPECT_EQ(world.data().gem(), 0u);
    ASSERT_EQ(world.logLines.size(), 1u);
    EXPECT_NE(world.logLines[0].find("__gem"), std::string::npos);
}

// The buff fields live in the component and the gem amount in the runtime's store. Loading the
// scene again makes a new DataManager, so the fields return to their initial values while the 5
// gems remain.
TEST_F(DataManagerTest, BuffFieldsStartAfreshWithEachScene) {
    data().isRemainAdsBuffTime = true;
    data().remainDateTime += std::chrono::minutes(10);
    data().setGem(5);

    runtime.loadSceneNow("Main");
    EXPECT_FALSE(data().isRemainAdsBuffTime);
    EXPECT_EQ(data().remainDateTime, std::chrono::seconds(0));
    EXPECT_EQ(data().gem(), 5u);
}

}  // namespace
