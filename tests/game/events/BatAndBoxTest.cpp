/*
 * Checks when bats and surprise boxes appear on the forge page, how they leave and what a tap on
 * them gives. An EventScene adds the scheduler, its prefabs and places, the coin pool and the
 * video offer to the gameplay test scene. Tests either let simulated time run until the scheduler
 * acts or call its appear methods directly, then tap through the bat or box script. Elapsed times
 * are added up across a test, so changing one wait moves every check after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiElement.h"
#include "game/GameShared.h"
#include "game/events/BatEventScript.h"
#include "game/events/BoxAndBatEventScript.h"
#include "game/events/BoxEventScript.h"
#include "game/events/Coin_bat.h"
#include "game/shell/OptionScript.h"
#include "tests/game/GameTestScene.h"

namespace {

using game::BoxAndBatEventScript;
using game::Func;

constexpr const char* kBoxOffer = "Popup Reward Ads Ask Watch Video Suprise Box";

// How a test's bats behave: hp is the number of taps a bat takes, medals is divided into coins of
// 50 at each tap, and isTestMode keeps a bat beyond its normal lifetime. This flag is separate
// from the scheduler's test mode, which shortens the intervals.
struct BatLook {
    int hp;
    int medals;
    bool isTestMode;
};

// Captures look by value because the prefab runs later, when a bat appears and the argument is
// long gone. The tag is what bats() searches for.
engine::Prefab bat(BatLook look) {
    return [look](engine::GameObject& o) {
        o.setTag("bat");
        o.addComponent<engine::RectTransform>(engine::Vec2{120, 90});
        auto& script = o.addComponent<game::BatEventScript>();
        script.batHp = look.hp;
        script.batGetMedal = look.medals;
        script.isTestMode = look.isTestMode;
    };
}

// Made before the scene, which fills them while it is built.
struct EventParts {
    BoxAndBatEventScript* events = nullptr;
    game::OptionScript* options = nullptr;
    engine::GameObject* forgePage = nullptr;  // what bats and boxes live on
    // Belongs to the first base, so it is destroyed after the runtime in GameTestScene; lines
    // logged during teardown still have somewhere to go.
    std::vector<std::string> log;
};

// The gameplay test scene with the event scheduler under a forge page, four bats (20 taps,
// 120 medals each), a box, six box places, the bat-coin pool and the surprise-box offer.
struct EventScene : EventParts, gametest::GameTestScene {
    // The builder lambda runs inside the GameTestScene constructor, when the EventParts base is
    // already complete. That is why it may fill events, options, forgePage and log through this.
    explicit EventScene(bool isTest = false, BatLook look = {20, 120, false})
        : GameTestScene([this, isTest, look](engine::Scene& s, GameTestScene& t) {
              t.runtime.log().setSink([this](std::string_view line) { log.emplace_back(line); });
              options = &s.createObject("Options").addComponent<game::OptionScript>();
              options->isTest = isTest;
              engine::GameObject* canvas = s.find("Canvas");
              forgePage = &s.createObject("Page Forge", canvas);
              forgePage->addComponent<engine::RectTransform>(engine::Vec2{720, 1280});

              events = &s.createObject("Events").addComponent<BoxAndBatEventScript>();
              events->eventPositionCenter = &s.createObject("eventPositionCenter", forgePage);
              events->eventPositionCenter->addComponent<engine::RectTransform>(engine::Vec2{0, 0});
              // All four prefabs are alike, so a test knows the taps and medals whichever one the
              // scheduler uses.
              for (int i = 0; i < 4; ++i) events->batEventObjs.push_back(bat(look));
              for (int i = 0; i < 6; ++i) {
                  engine::GameObject& place = s.createObject("box place " + std::to_string(i), forgePage);
                  place.addComponent<engine::RectTransform>(engine::Vec2{0, 0});
                  // Spreads the places along one row, from x = -250 for the first to x = 250 for
                  // the sixth.
                  place.transform().setLocalPosition({-250.0f + 100 * static_cast<float>(i), 200, 0});
                  events->eventPositions.push_back(&place);
              }
              events->boxEventObj = [](engine::GameObject& o) {
                  o.addComponent<engine::RectTransform>(engine::Vec2{100, 100});
                  o.addComponent<engine::Button>();
                  o.addComponent<game::BoxEventScript>();
              };
              t.func->poolCoinBat = &s.createObject("poolCoinBat").addComponent<engine::ObjectPool>(
                  [](engine::GameObject& o) { o.addComponent<game::Coin_bat>(); }, 4);

              engine::GameObject& offer = s.createObject(kBoxOffer, canvas);
              offer.addComponent<engine::RectTransform>(engine::Vec2{500, 400});
              offer.addComponent<engine::UiElement>(kBoxOffer);
              // Starts inactive, and offerShown() relies on that: the lookup by name finds the
              // offer only once it has been activated.
              offer.setActive(false);
          }) {}

    std::vector<engine::GameObject*> bats() const { return runtime.scene().findAllWithTag("bat"); }
    // Needs a bat in the scene. The check is an EXPECT because gtest's ASSERT macros work only in
    // functions that return void.
    game::BatEventScript& onlyBat() const {
        const auto found = bats();
        EXPECT_EQ(found.size(), 1u);
        return *found.front()->getComponent<game::BatEventScript>();
    }
    std::vector<game::BoxEventScript*> boxes() const {
        return forgePage->getComponentsInChildren<game::BoxEventScript>(true);
    }
    bool offerShown() const { return runtime.scene().find(kBoxOffer) != nullptr; }
    // Counts whole lines that match exactly, not lines that merely contain the text.
    long logged(const std::string& line) const { return std::count(log.begin(), log.end(), line); }
};

struct CoinCase {
    int batGetMedal;
    int coins;
};

class BatCoinsTest : public ::testing::TestWithParam<CoinCase> {};

// The number of coins is the medals divided by 50, rounded down: 120 gives 2 coins and pays 100,
// with the remaining 20 not paid, and 40 gives none. The bat has 20 taps, so this single one does
// not finish it, and coins pay only when they arrive, within the 4 seconds waited.
TEST_P(BatCoinsTest, EveryTapDropsACoinFor50MedalsOfTheBatsAndEachPaysOnArrival) {
    EventScene t(false, {20, GetParam().batGetMedal, false});
    t.events->CenterAppearBat();
    t.frames(1);
    t.onlyBat().ClickBat();
    EXPECT_EQ(t.func->poolCoinBat->inUseCount(), GetParam().coins);
    t.seconds(4);
    EXPECT_EQ(t.func->poolCoinBat->inUseCount(), 0);
    EXPECT_EQ(t.data->goldMedal_new(), 50u * static_cast<uint64_t>(GetParam().coins));
}

INSTANTIATE_TEST_SUITE_P(BatAndBoxTest, BatCoinsTest,
                         ::testing::Values(CoinCase{120, 2}, CoinCase{100, 2}, CoinCase{50, 1}, CoinCase{40, 0}),
                         [](const auto& named) { return "Medals" + std::to_string(named.param.batGetMedal); });

// With one tap left, a tap that wrongly counted on the raid page would remove the bat, so batHp
// staying at 1 shows it was ignored. The same tap on the forge page then ends it, and the single
// log line shows that OnDestroy ran once.
TEST(BatAndBoxTest, ABatWithOneTapLeftGoesAtTheFirstTapAndTapsOffTheForgeDoNothing) {
    EventScene t(false, {1, 0, false});
    t.events->CenterAppearBat();
    t.frames(1);
    t.func->currentPage = Func::PAGE::RAID;
    t.onlyBat().ClickBat();
    EXPECT_EQ(t.onlyBat().batHp, 1);

    t.func->currentPage = Func::PAGE::REINFORCE;
    t.onlyBat().ClickBat();
    t.frames(1);
    EXPECT_TRUE(t.bats().empty());
    EXPECT_EQ(t.logged("1113 bat OnDestroy()"), 1);
}

// The waits add up to 4 + 2 + 3.8 = 9.8 seconds, so the bat is still there; 0.3 more passes the 10
// second mark. Had the paused or the hidden stretch not counted, the bat would still be present at
// the end.
TEST(BatAndBoxTest, ABatLeavesAfterTenSecondsOfRealTimeEvenPausedOrHiddenWithItsPage) {
    EventScene t;
    t.events->CenterAppearBat();
    t.frames(1);
    t.runtime.setTimeScale(0);
    t.seconds(4);
    t.forgePage->setActive(false);
    t.seconds(2);
    t.forgePage->setActive(true);
    t.runtime.setTimeScale(1);
    t.seconds(3.8);
    EXPECT_EQ(t.bats().size(), 1u);
    const engine::Vec3 before = t.bats().front()->transform().localPosition();
    t.seconds(0.3);
    EXPECT_TRUE(t.bats().empty());
    EXPECT_NE(before, engine::Vec3{}) << "it darted about";
}

// 120 seconds is twelve lifetimes, yet still short of the first scheduled bat, which comes no
// earlier than 170 seconds, so the one counted is the one placed here.
TEST(BatAndBoxTest, ATestBatStaysPastItsLifetime) {
    EventScene t(false, {20, 0, true});
    t.events->CenterAppearBat();
    t.seconds(120);
    EXPECT_EQ(t.bats().size(), 1u);
}

TEST(BatAndBoxTest, BatsComeEveryThreeMinutesOrSoAndBoxesEveryFive) {
    EventScene t;
    t.seconds(169.9);
    EXPECT_TRUE(t.bats().empty());
    t.seconds(20.3);
    EXPECT_EQ(t.bats().size(), 1u);
    // Moves the clock from 190.2 to 279.9 seconds, just before the earliest box; the 40.3 after
    // that reach 320.2, past the latest.
    t.seconds(279.9 - 190.2);
    EXPECT_TRUE(t.boxes().empty());
    t.seconds(40.3);
    EXPECT_EQ(t.boxes().size(), 1u);
}

// Each box is taken away as soon as it shows, so every try brings one: the tries come a whole number
// of seconds apart, from 280 up to 319, and both ends occur.
TEST(BatAndBoxTest, BoxesComeFrom280To319SecondsApart) {
    EventScene t;
    std::vector<int> gaps;
    int second = 0, last = -1;
    while (gaps.size() < 300) {
        // Whole-second steps keep the gaps exact integers and make the roughly 25 simulated hours
        // cheap to run.
        t.runtime.tick(1);
        ++second;
        const auto boxes = t.boxes();
        if (boxes.empty()) continue;
        if (last >= 0) gaps.push_back(second - last);  // the first wait began with the scene, mid-second
        last = second;
        t.runtime.scene().destroy(boxes.front()->gameObject());
    }
    EXPECT_EQ(*std::min_element(gaps.begin(), gaps.end()), 280);
    EXPECT_EQ(*std::max_element(gaps.begin(), gaps.end()), 319);
}

// Test-mode intervals are fixed, so the checks sit 0.1 seconds either side of them: the clock
// reads 9.9, 10.1, 29.9, 30.1 and finally 60.1.
TEST(BatAndBoxTest, InTestModeBatsComeEvery30SecondsAndBoxesEvery10) {
    EventScene t(true);
    t.seconds(9.9);
    EXPECT_TRUE(t.boxes().empty());
    t.seconds(0.2);
    EXPECT_EQ(t.boxes().size(), 1u);
    t.seconds(19.8);
    EXPECT_TRUE(t.bats().empty());
    t.seconds(0.2);
    EXPECT_EQ(t.bats().size(), 1u);
    t.seconds(30);
    EXPECT_EQ(t.bats().size(), 1u) << "the first left after 10 s, the second came at 60 s";
}

// Each round lasts 60 seconds and looks 0.1 after its half minute: the bat of that moment is
// present and the one before it has left. Box tries come every 10 seconds, so around sixty of them
// pass while the first box waits, and still only one exists.
TEST(BatAndBoxTest, NoSecondBoxWhileOneWaitsButBatsKeepComing) {
    EventScene t(true);
    for (int minute = 0; minute < 10; ++minute) {
        t.seconds(30.1);
        EXPECT_EQ(t.bats().size(), 1u) << "bat of " << minute << " min 30 s";
        t.seconds(29.9);
    }
    EXPECT_EQ(t.boxes().size(), 1u);
    EXPECT_TRUE(BoxAndBatEventScript::isExistBoxYet(t.runtime));
}

// One way to keep the player from seeing the forge: hold starts it and release must undo it fully
// on the same scene, or the box expected afterwards would not come.
struct SkipCase {
    const char* name;
    std::function<void(EventScene&)> hold;
    std::function<void(EventScene&)> release;
};

class EventSkipTest : public ::testing::TestWithParam<SkipCase> {};

// The hold covers the box tries at 10, 20 and 30 seconds and the bat at 30. After release the
// clock runs to 40.1, which brings one box and not the three missed ones. In the paused case this
// also shows that the schedule runs on real time: at time scale 0 a game-time wait would not have
// advanced.
TEST_P(EventSkipTest, AnAppearanceDueWhileThePlayerCannotSeeItIsSkippedNotCaughtUp) {
    EventScene t(true);
    GetParam().hold(t);
    t.seconds(30.1);
    EXPECT_TRUE(t.bats().empty());
    EXPECT_TRUE(t.boxes().empty());
    GetParam().release(t);
    t.seconds(10);
    EXPECT_TRUE(t.bats().empty()) << "the next bat comes at 60 s";
    EXPECT_EQ(t.boxes().size(), 1u) << "at 40 s, a full interval after the last try";
}

// The popup case only raises the count of open popups by one and lowers it again, without showing
// a popup, so the two changes have to balance.
INSTANTIATE_TEST_SUITE_P(
    BatAndBoxTest, EventSkipTest,
    ::testing::Values(SkipCase{"Paused", [](EventScene& scene) { scene.runtime.setTimeScale(0); },
                               [](EventScene& scene) { scene.runtime.setTimeScale(1); }},
                      SkipCase{"RaidPage", [](EventScene& scene) { scene.func->currentPage = Func::PAGE::RAID; },
                               [](EventScene& scene) { scene.func->currentPage = Func::PAGE::REINFORCE; }},
                      SkipCase{"PopupOpen", [](EventScene& scene) { scene.pages->OpenPopupCountChange(1); },
                               [](EventScene& scene) { scene.pages->OpenPopupCountChange(-1); }}),
    [](const auto& named) { return std::string(named.param.name); });

TEST(BatAndBoxTest, ATappedBoxFliesToTheCentreAndOffersTheSurpriseBoxVideo) {
    EventScene t;
    t.events->RandomAppearBox();
    t.frames(1);
    ASSERT_EQ(t.boxes().size(), 1u);
    // Refers to the component itself, so it must not be used once the box has gone, which happens
    // during the last wait below.
    game::BoxEventScript& box = *t.boxes().front();
    const auto& places = t.events->eventPositions;
    EXPECT_NE(std::find(places.begin(), places.end(), box.gameObject().parent()), places.end());

    t.func->currentPage = Func::PAGE::RAID;
    box.ClickBox();
    // Longer than the 1.1 seconds in which an accepted tap brings up the offer, so its absence
    // means the raid-page tap was ignored and not merely slow.
    t.seconds(1.2);
    EXPECT_FALSE(t.offerShown());
    t.func->currentPage = Func::PAGE::REINFORCE;

    box.ClickBox();
    // The button goes off at the tap itself, before the box arrives.
    EXPECT_FALSE(box.gameObject().getComponent<engine::Button>()->interactable());
    t.seconds(1.1);
    EXPECT_TRUE(t.offerShown());
    EXPECT_EQ(t.runtime.timeScale(), 0) << "the offer pauses the game";
    EXPECT_TRUE(t.boxes().empty());
    EXPECT_FALSE(BoxAndBatEventScript::isExistBoxYet(t.runtime));
}

// The offer refuses to show while the camera slides; the box waits for the slide, even with its
// page hidden meanwhile, and offers its video when it has arrived.
TEST(BatAndBoxTest, ABoxThatLandsDuringACameraSlideOffersItsVideoWhenTheSlideHasArrived) {
    EventScene t;
    t.events->RandomAppearBox();
    t.frames(1);
    ASSERT_EQ(t.boxes().size(), 1u);
    t.boxes().front()->ClickBox();
    t.seconds(0.7);
    t.func->CamMove(Func::CAMMODE::CAMBOSS);  // arrives 0.5 s later, after the box has landed
    t.forgePage->setActive(false);             // the forge page hides as the raid page shows
    t.seconds(0.4);
    EXPECT_FALSE(t.offerShown());
    EXPECT_TRUE(BoxAndBatEventScript::isExistBoxYet(t.runtime)) << "kept at the centre";
    t.seconds(0.2);
    EXPECT_EQ(t.func->currentPage, Func::PAGE::RAID);
    EXPECT_TRUE(t.offerShown());
    EXPECT_FALSE(BoxAndBatEventScript::isExistBoxYet(t.runtime));
    // isExistBoxYet already reports false here, while the box object itself is given a moment more
    // to leave the scene.
    t.seconds(0.1);
    EXPECT_TRUE(t.boxes().empty());
}

}  // namespace
