/*
 * Checks the acting creature during play: what its animation events do, how often it acts, where
 * it stands and how its effects end. The tests start from a scene with a hatched creature, then
 * choose a page or open a popup, and either send an event directly or let time run. Damage is
 * measured as the drop of the forge and boss counters from their starting values, so those
 * counters must be untouched when a test begins.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/game/companions/CompanionTestScene.h"

namespace {

using companiontest::CompanionTestScene;
using game::Func;
using PAGE = Func::PAGE;

// Must equal the counters the scene starts with, because hammered() and burnt() subtract the
// remaining amount from these. The values are unsigned, so a larger remainder would wrap round to
// a huge number.
constexpr uint64_t kBossHp = 5000, kHammering = 100;

// A level-1 creature, hatched and acting: its blows hammer 3 (3 × power 1), its fire burns 6 (3 × attack 10 ÷ 5).
struct ActingScene : CompanionTestScene {
    ActingScene()
        : CompanionTestScene([](CompanionTestScene& s) {
              s.data->setCurrentCreatureLv(1);
              // With critical hits ruled out, each blow has a fixed value and the cases can expect
              // exact numbers.
              s.data->setUserManualHammeringCriticalRate(0);
              s.data->setUserAttackDamageCriticalRate(-1);  // the raid critical roll never succeeds
          }) {
        seconds(1.2);  // the panel shows the creature, which picks its form
    }
    // One event of the current form's animation, as the spirit controller hears it.
    void event(const char* name) {
        // Static, so the clip outlives the entries made from it. The event goes straight to the
        // controller, and no animation has to play.
        static const engine::AnimationClip clip{"action"};
        engine::TrackEntry entry(clip, 0, false);
        spirits->AnimationState_Event(entry, {name, 0});
    }
    uint64_t hammered() const { return kHammering - data->remainHammeringCount(); }
    uint64_t burnt() const { return kBossHp - data->remainMonsterHp(); }
};

struct EventCase {
    const char* name;
    PAGE page;
    bool popup;
    const char* event;
    uint64_t hammered, burnt;
};

class CreatureEventTest : public ::testing::TestWithParam<EventCase> {};

TEST_P(CreatureEventTest, FireHitsTheBossOffTheForgeAndHammerBlowsHitTheFreeForge) {
    const EventCase& c = GetParam();
    ActingScene t;
    t.func->currentPage = c.page;
    if (c.popup) t.popup->show(true);
    t.event(c.event);
    EXPECT_EQ(t.hammered(), c.hammered);
    EXPECT_EQ(t.burnt(), c.burnt);
}

// Each kind of event counts in one place only: fire on the raid, hammer blows on the free forge
// with no popup open. The other cases must leave both counters alone.
INSTANTIATE_TEST_SUITE_P(
    Creature, CreatureEventTest,
    ::testing::Values(EventCase{"FireOnTheRaid", PAGE::RAID, false, "fireHit", 0, 6},
                      EventCase{"FireOnTheFreeForge", PAGE::REINFORCE, false, "fireHit", 0, 0},
                      EventCase{"HammerOnTheFreeForge", PAGE::REINFORCE, false, "hammerHit", 3, 0},
                      EventCase{"HammerOnTheRaid", PAGE::RAID, false, "hammerHit", 0, 0},
                      EventCase{"HammerUnderAPopup", PAGE::REINFORCE, true, "hammerHit", 0, 0},
                      EventCase{"OtherEventsOnTheForge", PAGE::REINFORCE, false, "sound_idle", 0, 0}),
    [](const auto& named) { return std::string(named.param.name); });

struct ActCase {
    const char* name;
    PAGE page;
    bool popup;
    uint64_t hammered, burnt;  // after one action
};

class CreatureActTest : public ::testing::TestWithParam<ActCase> {};

TEST_P(CreatureActTest, EveryThreeSecondsTheCreatureActsForThePageShown) {
    const ActCase& c = GetParam();
    ActingScene t;
    t.func->currentPage = c.page;
    if (c.popup) t.popup->show(true);
    // Stops short of the three-second mark, so nothing may have happened yet. The 1.5 seconds that
    // follow pass the mark and let the longest action finish, but are too short for a second one.
    t.seconds(2.5);
    EXPECT_EQ(t.hammered(), 0u);
    EXPECT_EQ(t.burnt(), 0u);
    t.seconds(1.5);  // the action has played through
    EXPECT_EQ(t.hammered(), c.hammered);
    EXPECT_EQ(t.burnt(), c.burnt);
    EXPECT_EQ(t.form(0).state().current(0)->name(), "idle");
}

// The raid expects 30 because the fire clip carries five hits of 6. The forge expects 3 from its
// single blow.
INSTANTIATE_TEST_SUITE_P(Creature, CreatureActTest,
                         ::testing::Values(ActCase{"HammersOnTheForge", PAGE::REINFORCE, false, 3, 0},
                                           ActCase{"BreathesFiveFiresOnTheRaid", PAGE::RAID, false, 0, 30},
                                           ActCase{"RestsOnOtherPages", PAGE::SHOP, false, 0, 0},
                                           ActCase{"RestsUnderAPopup", PAGE::RAID, true, 0, 0}),
                         [](const auto& named) { return std::string(named.param.name); });

TEST(CreatureTweeningTest, TheCreatureMovesToThePlaceOfThePageShown) {
    ActingScene t;
    t.seconds(2);
    EXPECT_FLOAT_EQ(t.holder->transform().localPosition().y, game::CreatureTweening::kForgeHeight);
    t.func->currentPage = PAGE::RAID;
    t.seconds(2.1);  // the next look within half a second, then the move
    EXPECT_FLOAT_EQ(t.holder->transform().localPosition().y, game::CreatureTweening::kRaidHeight);
    t.func->currentPage = PAGE::SHOP;  // other pages leave it where it is
    t.seconds(2.1);
    EXPECT_FLOAT_EQ(t.holder->transform().localPosition().y, game::CreatureTweening::kRaidHeight);
}

// A page change half-way through a move turns the creature round at the next look, not after it arrives.
TEST(CreatureTweeningTest, APageChangeDuringAMoveIsFollowedAtOnce) {
    ActingScene t;
    t.seconds(2);
    t.func->currentPage = PAGE::RAID;
    t.seconds(0.8);  // the move up has begun
    const float midway = t.holder->transform().localPosition().y;
    // The creature must really be between the two heights here. Otherwise the comparison with
    // midway below would prove nothing, so the test stops.
    ASSERT_GT(midway, game::CreatureTweening::kForgeHeight);
    ASSERT_LT(midway, game::CreatureTweening::kRaidHeight);
    t.func->currentPage = PAGE::REINFORCE;
    // A creature that first finished its move up would stand above midway after this second.
    t.seconds(1);
    EXPECT_LT(t.holder->transform().localPosition().y, midway) << "on its way back down";
    t.seconds(1.2);
    EXPECT_FLOAT_EQ(t.holder->transform().localPosition().y, game::CreatureTweening::kForgeHeight);
}

TEST(CreatureEffectTest, EachEffectPopsUpAndGoesBackToItsPool) {
    ActingScene t;
    engine::ObjectPool* pool = t.creatures->creatureFeedSuccessPool;
    engine::GameObject* effect = pool->next({});
    t.seconds(0.75);
    EXPECT_NEAR(effect->transform().localScale().x, 0.4f, 1e-4);
    EXPECT_TRUE(effect->activeSelf());
    // 1.35 seconds in all, by which time the effect has ended and switched itself off.
    t.seconds(0.6);
    EXPECT_FALSE(effect->activeSelf());
    // Scale and alpha are back at their starting values, so the pooled object can be shown again
    // without traces of the last use.
    EXPECT_FLOAT_EQ(effect->transform().localScale().x, 0.27f);
    EXPECT_FLOAT_EQ(effect->child(0)->getComponent<engine::Image>()->alpha(), 1);
}

}  // namespace
