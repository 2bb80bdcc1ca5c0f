/*
 * Checks how medal and gem balances change, what the player sees when they do, and how flying
 * coins pay. BalanceCase rows set three starting balances, apply one change through Func and
 * compare the balances with the texts and effects left active in the pools. The flight tests take
 * a coin from a pool, advance time by hand with seconds() or frames(), and expect payment when the
 * coin reaches its HUD target, not when it is launched. Pointers filled in a scene callback become
 * usable once the GameTestScene constructor has returned. The last test covers ObjectPooler, which
 * hands out objects by tag.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "engine/render/RenderSystem.h"
#include "game/forge/ObjectPooler.h"
#include "tests/game/GameTestScene.h"

namespace {

using game::Func;
using gametest::GameTestScene;

constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();

// The texts a floating-number pool shows, in the order of its objects; "" when none.
std::string shown(const engine::ObjectPool& pool) {
    // Active objects are joined with one space, so two numbers showing at once would read "+10
    // +20" and fail a comparison with a single text. The label is expected on the first child of
    // the pooled object.
    std::string texts;
    for (engine::GameObject* o : pool.objects())
        if (o->activeSelf()) texts += (texts.empty() ? "" : " ") + o->child(0)->getComponent<engine::Text>()->text();
    return texts;
}

// One row holds the balances before the change, the change itself, and what must be left
// afterwards. The legacy balance is a separate int, because a medal change is expected to move it
// into the 64-bit one.
struct BalanceCase {
    const char* name;
    uint64_t medals, gems;
    int legacy;
    std::function<void(Func&)> change;
    uint64_t medalsAfter, gemsAfter;
    int legacyAfter;
    const char* plus;   // texts shown by the gain pool
    const char* minus;  // and by the loss pool
    int sparkles;
};

// The lambda captures the amount with its declared type, so GetMedal is called with an int32_t
// here and with a uint64_t in medals64. Spending needs the signed form, as an unsigned amount
// cannot be negative.
std::function<void(Func&)> medals(int32_t amount) { return [amount](Func& f) { f.GetMedal(amount); }; }
std::function<void(Func&)> medals64(uint64_t amount) { return [amount](Func& f) { f.GetMedal(amount); }; }
std::function<void(Func&)> gems(int32_t amount) { return [amount](Func& f) { f.GetGem(amount); }; }
std::function<void(Func&)> gems64(uint64_t amount) { return [amount](Func& f) { f.GetGem(amount); }; }

class BalanceTest : public ::testing::TestWithParam<BalanceCase> {};

TEST_P(BalanceTest, ChangesSaturateAndShowThemselves) {
    const BalanceCase& c = GetParam();
    GameTestScene t;
    t.data->setGoldMedal_new(c.medals);
    t.data->setGem(c.gems);
    t.data->setGoldMedal(c.legacy);

    // No frame is run between the change and the checks, so balances, numbers and sparkles must
    // all be in place when the call returns.
    c.change(*t.func);
    EXPECT_EQ(t.data->goldMedal_new(), c.medalsAfter);
    EXPECT_EQ(t.data->gem(), c.gemsAfter);
    EXPECT_EQ(t.data->goldMedal(), c.legacyAfter);
    EXPECT_EQ(shown(*t.func->poolMedalPlus), c.plus);
    EXPECT_EQ(shown(*t.func->poolMedalMinus), c.minus);
    EXPECT_EQ(t.func->poolCoinGetUi->inUseCount(), c.sparkles);
}

// In the legacy rows 40 and 500 become 500, not 540: the legacy value replaces the new one, and a
// gain of 10 then makes 510. At the top, kMax - 5 plus 100 would wrap round to 94, so the row
// expects kMax, while the text still shows the requested "+100". Gem changes leave the legacy 500
// alone and raise no sparkle.
INSTANTIATE_TEST_SUITE_P(
    Medals, BalanceTest,
    ::testing::Values(
        BalanceCase{"ZeroMovesTheLegacyBalanceOver", 40, 0, 500, medals(0), 500, 0, 0, "", "", 0},
        BalanceCase{"UnsignedZeroMovesItToo", 40, 0, 500, medals64(0), 500, 0, 0, "", "", 0},
        BalanceCase{"GainAfterTheLegacyMove", 40, 0, 500, medals(10), 510, 0, 0, "+10", "", 1},
        BalanceCase{"Spend", 1000, 0, 0, medals(-300), 700, 0, 0, "", "-300", 0},
        BalanceCase{"Gain", 1000, 0, 0, medals(1500), 2500, 0, 0, "+1,500", "", 1},
        BalanceCase{"GainStopsAtTheMaximum", kMax - 5, 0, 0, medals(100), kMax, 0, 0, "+100", "", 1},
        BalanceCase{"SpendStopsAtZero", 100, 0, 0, medals(-300), 0, 0, 0, "", "-300", 0},
        BalanceCase{"UnsignedGainBeyond32Bits", 0, 0, 0, medals64(5'000'000'000), 5'000'000'000, 0, 0,
                    "+5,000,000,000", "", 1},
        BalanceCase{"UnsignedGainStopsAtTheMaximum", kMax, 0, 0, medals64(7), kMax, 0, 0, "+7", "", 1},
        BalanceCase{"GemZeroDoesNothingAtAll", 0, 3, 500, gems(0), 0, 3, 500, "", "", 0},
        BalanceCase{"GemGain", 0, 3, 0, gems(7), 0, 10, 0, "+7", "", 0},
        BalanceCase{"GemSpendStopsAtZero", 0, 3, 0, gems(-5), 0, 0, 0, "", "-5", 0},
        BalanceCase{"UnsignedGemGainStopsAtTheMaximum", 0, kMax - 1, 0, gems64(2), 0, kMax, 0, "+2", "", 0}),
    [](const auto& named) { return std::string(named.param.name); });

TEST(MedalsTest, ChangeNumbersFloatBesideTheirCounterAndTheCounterIsRewritten) {
    GameTestScene t;
    t.func->GetMedal(int32_t{1234567});
    const engine::Vec3 counter = t.func->displayPos->transform().position();
    const engine::Vec3 number = t.func->poolMedalPlus->objects().front()->transform().position();
    // The number appears 0.7 to the right of the counter and 0.1 below it, in world units. It is
    // measured before a frame has passed, so the floating motion has not moved it yet.
    EXPECT_NEAR(number.x, counter.x + 0.7f, 1e-4);
    EXPECT_NEAR(number.y, counter.y - 0.1f, 1e-4);
    EXPECT_EQ(t.ui->txtMedalAmount->text(), "1,234,567");
}

TEST(MedalsTest, SparkleHidesAfterOnePointTwoSecondsOfScaledTime) {
    GameTestScene t;
    t.func->CoinGetEffect();
    engine::GameObject& sparkle = *t.func->poolCoinGetUi->objects().front();
    const engine::RenderSystem& render = t.runtime.service<engine::RenderSystem>();
    EXPECT_EQ(sparkle.transform().position(), render.worldPointOf(*t.func->topMedalUi));
    // 1.1 s leaves the sparkle just short of its 1.2 s. The two seconds at time scale 0 must add
    // nothing, and the final 0.2 s brings the scaled total to 1.3 s.
    t.seconds(1.1);
    EXPECT_TRUE(sparkle.activeSelf());
    t.runtime.setTimeScale(0);
    t.seconds(2);
    EXPECT_TRUE(sparkle.activeSelf());
    t.runtime.setTimeScale(1);
    t.seconds(0.2);
    EXPECT_FALSE(sparkle.activeSelf());
}

TEST(MedalsTest, RolledMedalScattersDownThenFliesToTheCounterAndPaysThere) {
    GameTestScene t;
    t.func->MedalCreatAndMoveToUi();
    ASSERT_EQ(t.func->poolCoin->inUseCount(), 1);
    engine::GameObject& coin = *t.func->poolCoin->objects().front();
    // The height is stored as a number because the coin moves; the later comparison needs the
    // starting value.
    const float startY = coin.transform().position().y;
    t.seconds(0.2);
    EXPECT_LT(coin.transform().position().y, startY);
    EXPECT_EQ(t.data->goldMedal_new(), 0u);  // paid on arrival, not at the roll
    t.seconds(3);
    EXPECT_FALSE(coin.activeSelf());
    EXPECT_EQ(t.data->goldMedal_new(), 1u);
}

TEST(MedalsTest, Spirit1TurnsARollIntoThreeToFiveMedalsEachPaidOnArrival) {
    GameTestScene t;
    t.data->setIsBuySpirit_1(true);
    uint64_t expected = 0;
    // The number of medals may differ between rolls, so each roll adds its own count to the
    // expected total. Three seconds let them land, and the zero check makes sure the next count
    // holds new medals alone.
    for (int roll = 0; roll < 8; ++roll) {
        t.func->MedalCreatAndMoveToUi();
        const int flying = t.func->poolCoin->inUseCount();
        EXPECT_GE(flying, 3);
        EXPECT_LE(flying, 5);
        expected += static_cast<uint64_t>(flying);
        t.seconds(3);
        EXPECT_EQ(t.func->poolCoin->inUseCount(), 0);
        EXPECT_EQ(t.data->goldMedal_new(), expected);
    }
}

TEST(MedalsTest, MedalStartingWithin0Point2OfTheCounterHeightPaysOnItsFirstFrame) {
    GameTestScene t;
    const float counterY = t.runtime.service<engine::RenderSystem>().worldPointOf(*t.func->topMedalUi).y;
    // The two medals straddle the 0.2 limit: 0.19 below the counter is close enough to pay at
    // once, 0.25 is not. Their x of -1 and 1 shows that sideways distance does not stop the near
    // one from paying.
    engine::GameObject* near = t.func->poolCoin->next({-1, counterY - 0.19f, 0});
    engine::GameObject* far = t.func->poolCoin->next({1, counterY - 0.25f, 0});
    t.frames(1);
    EXPECT_FALSE(near->activeSelf());
    EXPECT_TRUE(far->activeSelf());
    EXPECT_EQ(t.data->goldMedal_new(), 1u);
}

// The other flyers, each from its own pool, to its own HUD element.
struct FlyerCase {
    const char* name;
    engine::Prefab prefab;
    uint64_t pays;
};

class FlyerTest : public ::testing::TestWithParam<FlyerCase> {};

// Runs one flyer of each kind from the origin and checks that it ends inactive, having added the
// amount given in its row to the medal balance. A payment of 0 still requires the arrival.
TEST_P(FlyerTest, ReachesItsTargetAndPaysWhatItsKindPays) {
    engine::ObjectPool* pool = nullptr;
    GameTestScene t([&](engine::Scene& s, GameTestScene&) {
        engine::GameObject& canvas = *s.find("Canvas");
        // The flyers' targets are made in the scene callback, before the pool that holds the
        // flyer, and the names must stay exactly as written for a lookup by name to succeed.
        engine::GameObject& gemCounter = s.createObject("Image Left Medal Status(Gem Pool Script )", &canvas);
        gemCounter.transform().setLocalPosition({-250, 480, 0});
        s.createObject("icon_gold", &canvas).transform().setLocalPosition({250, 560, 0});
        pool = &s.createObject("flyers").addComponent<engine::ObjectPool>(GetParam().prefab, 1);
    });
    engine::GameObject& flyer = *pool->next({0, 0, 0});
    // Six seconds are meant to outlast the slowest kind, including the gold coin, which spends its
    // first 1.5 s going straight up.
    t.seconds(6);
    EXPECT_FALSE(flyer.activeSelf());
    EXPECT_EQ(t.data->goldMedal_new(), GetParam().pays);
}

// Builds a prefab whose one component is the given flyer, so the rows differ in behaviour and not
// in setup.
template <class Flyer>
engine::Prefab flyer() {
    return [](engine::GameObject& o) { o.addComponent<Flyer>(); };
}

INSTANTIATE_TEST_SUITE_P(Medals, FlyerTest,
                         ::testing::Values(FlyerCase{"Medal", flyer<game::CoinScript>(), 1},
                                           FlyerCase{"Decoy", flyer<game::Coin_dump>(), 0},
                                           FlyerCase{"ToTheGemCounter", flyer<game::GemScript>(), 1},
                                           FlyerCase{"GoldStraightAheadFirst", flyer<game::GoldCoinNew>(), 0}),
                         [](const auto& named) { return std::string(named.param.name); });

TEST(MedalsTest, GoldCoinFliesStraightUpForOnePointFiveSecondsBeforeHoming) {
    engine::GameObject* gold = nullptr;
    GameTestScene t([&](engine::Scene& s, GameTestScene&) {
        s.createObject("icon_gold").transform().setLocalPosition({0, 20, 0});  // straight above
        gold = &s.createObject("gold");
        gold->addComponent<game::GoldCoinNew>();
    });
    // Switching the coin off and on gives it a fresh activation after the scene is complete, so
    // the 1.5 s measured below begin here.
    gold->setActive(false);
    gold->setActive(true);
    t.seconds(1.5);
    EXPECT_NEAR(gold->transform().position().x, 0, 1e-3);
    EXPECT_NEAR(gold->transform().position().y, 1.5, 0.05);  // one unit a second
    // At one unit a second the coin would be at about 2 after this half second, so a height above
    // 3 can only come from the faster homing phase.
    t.seconds(0.5);
    EXPECT_GT(gold->transform().position().y, 3);  // homing: it accelerates
}

// Counts the spawn notifications its object receives, which lets the test tell a reused object
// from one that was merely returned.
class Spawned : public engine::Component, public game::IPooledObject {
public:
    int spawns = 0;
    void OnObjectSpawn() override { ++spawns; }
};

TEST(ObjectPoolerTest, SpawnsByTagInStrictRotation) {
    game::ObjectPooler* pooler = nullptr;
    GameTestScene t([&](engine::Scene& s, GameTestScene&) {
        pooler = &s.createObject("pooler").addComponent<game::ObjectPooler>();
        // The pool holds two objects, so the third request is the first one that has to come round
        // to an object already handed out.
        pooler->pools.push_back({"spark", [](engine::GameObject& o) { o.addComponent<Spawned>(); }, 2});
    });
    engine::GameObject* first = pooler->SpawnFromPool("spark", {1, 2, 0}, {0, 0, 30});
    engine::GameObject* second = pooler->SpawnFromPool("spark", {3, 4, 0}, {});
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->transform().position(), (engine::Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(first->transform().eulerAngles().z, 30);
    EXPECT_EQ(pooler->SpawnFromPool("spark", {5, 6, 0}, {}), first);  // still in use, reused all the same
    EXPECT_TRUE(first->activeSelf() && second->activeSelf());
    // The first object was handed out by the first and third requests, hence two notifications. An
    // unknown tag gives null instead of an object.
    EXPECT_EQ(first->getComponent<Spawned>()->spawns, 2);
    EXPECT_EQ(pooler->SpawnFromPool("smoke", {}, {}), nullptr);
}

}  // namespace
