/*
 * Drives the engine's input service through a real Runtime and checks who hears each event and in
 * what order. Three links sit on different layers and write to one shared journal, as do the
 * fixture's tap and swipe subscribers, so one list shows the whole path from first listener to
 * gesture. A test feeds events in, calls frame() to tick the runtime, then compares take() with
 * the expected entries. take() also empties the journal, so each comparison covers only what
 * happened since the one before.
 */
#include <SDL_keycode.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

const char* phaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Down: return "down";
        case TouchPhase::Move: return "move";
        case TouchPhase::Up: return "up";
        case TouchPhase::Cancel: return "cancel";
    }
    return "";
}

// A link that notes what reaches it, as "name event", and consumes what it is told to.
struct Link : InputListener {
    Link(std::vector<std::string>& journal, std::string name) : journal(journal), name(std::move(name)) {}

    bool onTouch(const TouchEvent& e) override {
        // The entry is written before the answer is given, so a link that consumes an event still
        // shows up in the journal as the last one to hear it.
        journal.push_back(name + " " + phaseName(e.phase) + " " + std::to_string(e.id));
        return consumeTouches;
    }
    bool onKey(const KeyEvent& e) override {
        journal.push_back(name + " key " + std::to_string(e.sdlKeycode));
        // Runs after the entry is written and before the answer is returned, so a test can alter
        // the chain while the event is still on its way down.
        if (onKeyDo) onKeyDo();
        return consumeKeys;
    }
    bool onText(const std::string& utf8) override {
        journal.push_back(name + " text " + utf8);
        return consumeKeys;
    }
    bool onWheel(const WheelEvent& e) override {
        // Only the vertical amount is noted, cut to a whole number: 2.0 becomes "wheel 2".
        journal.push_back(name + " wheel " + std::to_string(static_cast<int>(e.amount.y)));
        return consumeKeys;
    }

    // A reference to the fixture's vector, not a list of its own: entries of several links keep
    // their order relative to each other.
    std::vector<std::string>& journal;
    std::string name;
    bool consumeTouches = false;
    // Answers for keys, text and wheel alike; touches have their own flag.
    bool consumeKeys = false;
    std::function<void()> onKeyDo;
};

class InputChainTest : public ::testing::Test {
protected:
    InputChainTest() {
        Input& in = input();
        in.gestures().onTap.subscribe(
            [this](const TapGesture& t) { journal.push_back("tap " + std::to_string(t.touchId)); });
        in.gestures().onSwipe.subscribe([this](const SwipeGesture& s) {
            journal.push_back(std::string("swipe ") + directionName(s.direction) + " " + std::to_string(s.touchId));
            lastSwipe = s;
        });
        // Added out of order: the layer decides who hears first.
        in.addListener(ui, InputLayer::Ui);
        in.addListener(ad, InputLayer::FullScreenAd);
        in.addListener(overlay, InputLayer::Overlay);
    }
    Input& input() { return runtime.service<Input>(); }
    void frame() { runtime.tick(1.0 / 60); }
    // Down and up come in separate frames at one spot, so there is no movement that could make it
    // a swipe.
    void tap(TouchId id, Vec2 at = {360, 640}) {
        input().touch(id, TouchPhase::Down, at);
        frame();
        input().touch(id, TouchPhase::Up, at);
        frame();
    }
    std::vector<std::string> take() { return std::exchange(journal, {}); }

    Runtime runtime;
    std::vector<std::string> journal;
    // Declared after the journal, which the links refer to, so the journal is built before them
    // and outlives them.
    Link overlay{journal, "overlay"}, ad{journal, "ad"}, ui{journal, "ui"};
    SwipeGesture lastSwipe;
};

TEST_F(InputChainTest, ATouchGoesDownTheLayersAndBelongsToTheOneThatTakesItsDown) {
    tap(1);
    // Nobody took the down, so no link is sent the up; the touch is left to the gestures, which
    // report the tap.
    EXPECT_THAT(take(), ElementsAre("overlay down 1", "ad down 1", "ui down 1", "tap 1"));

    ad.consumeTouches = true;
    input().touch(2, TouchPhase::Down, {100, 100});
    frame();
    ad.consumeTouches = false;  // no matter: the ad owns touch 2 now
    input().touch(2, TouchPhase::Move, {110, 100});
    input().touch(2, TouchPhase::Up, {110, 100});
    frame();
    // The ui hears nothing of touch 2 and no tap follows: a consumed down keeps the whole touch
    // from later links and from the gestures.
    EXPECT_THAT(take(), ElementsAre("overlay down 2", "ad down 2", "ad move 2", "ad up 2"));
}

TEST_F(InputChainTest, KeysTextAndWheelStopAtTheFirstLinkThatConsumesThem) {
    // The ui is the last of the three, so all of them hear each event even though it is consumed.
    ui.consumeKeys = true;
    input().key(SDLK_a);
    input().text("가");
    input().wheel({0, 0}, {0, 2});
    frame();
    EXPECT_THAT(take(), ElementsAre("overlay key 97", "ad key 97", "ui key 97", "overlay text 가", "ad text 가",
                                    "ui text 가", "overlay wheel 2", "ad wheel 2", "ui wheel 2"));
    // Now the first link consumes, and the ad and ui entries must be missing.
    overlay.consumeKeys = true;
    input().key(SDLK_LEFT);
    frame();
    EXPECT_THAT(take(), ElementsAre("overlay key " + std::to_string(SDLK_LEFT)));
}

TEST_F(InputChainTest, ArrowKeysThatReachTheEndAreSwipesFromTheCentre) {
    for (auto [key, direction] :
         {std::pair{SDLK_UP, "Up"}, {SDLK_DOWN, "Down"}, {SDLK_LEFT, "Left"}, {SDLK_RIGHT, "Right"}}) {
        input().key(key);
        frame();
        // The three links note the key first, so the swipe is the last entry.
        EXPECT_EQ(take().back(), std::string("swipe ") + direction + " " + std::to_string(kKeyboardTouchId));
    }
    // lastSwipe holds the Right swipe, the last of the loop: it runs from x 360 to 360 + 216 = 576
    // with y unchanged.
    EXPECT_EQ(lastSwipe.position, (Vec2{360, 640}));
    EXPECT_EQ(lastSwipe.endPosition, (Vec2{360 + 0.3f * 720, 640}));

    input().key(SDLK_RIGHT, /*repeat=*/true);  // a held key swipes once
    input().key(SDLK_a);
    frame();
    for (const std::string& entry : take()) EXPECT_EQ(entry.find("swipe"), std::string::npos) << entry;
}

TEST_F(InputChainTest, ARemovedOwnerHearsNoMoreOfItsTouchAndNobodyElseDoes) {
    ui.consumeTouches = true;
    input().touch(1, TouchPhase::Down, {100, 100});
    frame();
    // The touch is still held when its owner leaves. The up that follows must not fall through to
    // the overlay or the ad, nor turn into a tap.
    input().removeListener(ui);
    input().touch(1, TouchPhase::Up, {100, 100});
    frame();
    EXPECT_THAT(take(), ElementsAre("overlay down 1", "ad down 1", "ui down 1"));
    tap(3);  // the chain goes on without it
    EXPECT_THAT(take(), ElementsAre("overlay down 3", "ad down 3", "tap 3"));
}

TEST_F(InputChainTest, ALinkMayChangeTheChainWhileAnEventGoesDownIt) {
    // The overlay closes the ad as it handles a key: the ad is not asked any more.
    overlay.onKeyDo = [&] { input().removeListener(ad); };
    input().key(SDLK_a);
    frame();
    // The ui entry matters as much as the missing ad: removing a link in the middle of the walk
    // must not make the walk skip the one after it.
    EXPECT_THAT(take(), ElementsAre("overlay key 97", "ui key 97"));
}

TEST_F(InputChainTest, ADownAgainOnAHeldTouchEndsItForItsOwnerFirst) {
    ui.consumeTouches = true;
    input().touch(1, TouchPhase::Down, {100, 100});
    frame();
    // With the flag off, the second down is taken by nobody, so it can end as a tap.
    ui.consumeTouches = false;
    input().touch(1, TouchPhase::Down, {200, 200});
    input().touch(1, TouchPhase::Up, {200, 200});
    frame();
    // Only the old owner gets the cancel, and it comes before the new down starts again from the
    // top of the chain.
    EXPECT_THAT(take(), ElementsAre("overlay down 1", "ad down 1", "ui down 1", "ui cancel 1", "overlay down 1",
                                    "ad down 1", "ui down 1", "tap 1"));
}

TEST_F(InputChainTest, EveryGestureSubscriberHearsUntilItUnsubscribes) {
    int second = 0;
    const auto id = input().gestures().onTap.subscribe([&](const TapGesture&) { ++second; });
    tap(1);
    input().gestures().onTap.unsubscribe(id);
    tap(1);
    EXPECT_EQ(second, 1);
    // The fixture's own subscriber stays on for both taps, while the counter above stops at one.
    // Contains skips the links' down entries in the same journal.
    EXPECT_THAT(take(), ::testing::Contains("tap 1").Times(2));
}

}  // namespace
}  // namespace engine
