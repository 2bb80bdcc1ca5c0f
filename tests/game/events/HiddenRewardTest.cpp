/*
 * Swipes short sequences on an events test scene and checks which hidden code popup opens and what
 * is stored for it. Left and Right add words to a record, Up starts or restarts a window of three
 * seconds without adding a word, and Down has the record judged against the codes. The record is
 * emptied when the window ends. A code that opens its popup sets a stored flag, which stops it
 * from opening again, and its medals stay owed until the popup's confirmation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/events/EventsTestScene.h"

namespace {

using eventstest::EventsTestScene;
using eventstest::kCodePopups;
using game::Func;

constexpr engine::Vec2 kUp{0, 300}, kDown{0, -300}, kLeft{-300, 0}, kRight{300, 0}, kUpLeft{-250, 250};

struct Step {
    engine::Vec2 swipe;
    // Short enough for a whole code to fit in the window; a case that needs the window to run out
    // gives a longer wait.
    double waitAfter = 0.2;
};

// The wait after the last step passes too, so the popup can be checked as soon as this returns.
void enter(EventsTestScene& t, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        t.swipe(step.swipe);
        t.seconds(step.waitAfter);
    }
}

// The index of the code popup that shows, or -1.
int shownPopup(const EventsTestScene& t) {
    for (size_t i = 0; i < kCodePopups.size(); ++i)
        if (t.shown(kCodePopups[i])) return static_cast<int>(i);
    return -1;
}

TEST(HiddenRewardTest, SwipeSequencesEarnTheirCodeOnce) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // The record must match a code as a whole: Left gives 0, Left Right gives 1 and Right
        // Right Left gives 2, while Left Left or Right Left gives none.
        int popup;  // into kCodePopups, or -1 for none
    };
    const std::vector<Case> cases{
        {"Up Left Down", {{kUp}, {kLeft}, {kDown}}, 0},
        {"Up Left Right Down", {{kUp}, {kLeft}, {kRight}, {kDown}}, 1},
        {"Up Right Right Left Down", {{kUp}, {kRight}, {kRight}, {kLeft}, {kDown}}, 2},
        {"Up Right Left Down", {{kUp}, {kRight}, {kLeft}, {kDown}}, -1},
        {"Up Left Left Down", {{kUp}, {kLeft}, {kLeft}, {kDown}}, -1},
        {"Left before the Up", {{kLeft}, {kUp}, {kDown}}, 0},
        {"Up Left, four seconds, Down", {{kUp}, {kLeft, 4}, {kDown}}, -1},
        {"a diagonal is no word", {{kUp}, {kUpLeft}, {kLeft}, {kDown}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so a flag stored by one case cannot stop the code of the
        // next.
        EventsTestScene t;
        engine::GestureRecognizer& gestures = t.runtime.service<engine::Input>().gestures();
        engine::GestureSettings settings = gestures.settings();
        settings.eightDirections = true;  // so that a diagonal is one
        gestures.setSettings(settings);
        enter(t, c.steps);
        EXPECT_EQ(shownPopup(t), c.popup);
        if (c.popup < 0) continue;
        // The stored keys count from 1 and the popups from 0, so popup 0 goes with
        // "__isGetHidden_1".
        EXPECT_EQ(t.runtime.store().getInt("__isGetHidden_" + std::to_string(c.popup + 1), 0), 1);
        // The same code again, once the window has emptied the record, shows nothing.
        t.runtime.service<engine::UiElements>().hide(kCodePopups[static_cast<size_t>(c.popup)],
                                                     engine::UiElement::kDefaultCategory, true);
        t.seconds(3.5);
        enter(t, c.steps);
        EXPECT_EQ(shownPopup(t), -1) << "already rewarded";
    }
}

TEST(HiddenRewardTest, ASecondUpRestartsTheWindowAndKeepsTheWords) {
    EventsTestScene t;
    // Down comes about 4.5 seconds after the first Up but only 2 after the second, so Left is
    // still on record and the code opens.
    enter(t, {{kUp, 2}, {kLeft, 0.5}, {kUp, 2}});  // the first window would have ended by now
    EXPECT_EQ(t.codes->listCommand, (std::vector<std::string>{"Left"}));
    enter(t, {{kDown}});
    EXPECT_EQ(shownPopup(t), 0);
    t.seconds(1);
    EXPECT_TRUE(t.codes->listCommand.empty()) << "three seconds after the last Up";
}

TEST(HiddenRewardTest, SwipesAreIgnoredOffTheForgeOrUnderAPopup) {
    for (const bool raid : {true, false}) {
        SCOPED_TRACE(raid ? "on the raid page" : "with a popup open");
        EventsTestScene t;
        if (raid) t.func->currentPage = Func::PAGE::RAID;
        else t.pages->openPopupCount = 1;
        enter(t, {{kUp}, {kLeft}, {kDown}});
        EXPECT_TRUE(t.codes->listCommand.empty());
        EXPECT_EQ(shownPopup(t), -1);
        EXPECT_FALSE(t.data->isGetHidden_1());
    }
}

// The reward popup does not show while the camera slides: the code must not be spent then.
TEST(HiddenRewardTest, ACodeJudgedWhileTheCameraSlidesIsKeptForLater) {
    EventsTestScene t;
    // Left stays on record while the first Down is refused, so a second Down alone completes the
    // code once the camera rests. Both come well within three seconds of the Up.
    enter(t, {{kUp}, {kLeft}});
    t.func->currentCamMode = Func::CAMMODE::CAMMOVING;
    enter(t, {{kDown}});
    EXPECT_EQ(shownPopup(t), -1);
    EXPECT_FALSE(t.data->isGetHidden_1());
    t.func->currentCamMode = Func::CAMMODE::CAMSWORD;
    enter(t, {{kDown}});
    EXPECT_EQ(shownPopup(t), 0);
    EXPECT_TRUE(t.data->isGetHidden_1());
}

// The flag is stored as the popup opens; the medals are owed until its confirmation pays them.
TEST(HiddenRewardTest, ACodesRewardStaysPendingUntilItsConfirmationPaysItOnce) {
    EventsTestScene t;
    enter(t, {{kUp}, {kRight}, {kRight}, {kLeft}, {kDown}});
    ASSERT_EQ(shownPopup(t), 2);
    EXPECT_EQ(t.data->pendingAdReward(), 7) << "the popup type a start offers again";
    // The amount paid is the one passed in here; the call also clears the pending type.
    t.codes->ClickConfirmReward(30000);
    EXPECT_EQ(t.data->pendingAdReward(), 0);
    EXPECT_EQ(t.data->goldMedal_new(), 30000u);
}

}  // namespace
