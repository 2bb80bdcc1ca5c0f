/*
 * Feeds synthetic touches to GestureRecognizer and checks which taps, long taps and swipes come
 * out. Recorder subscribes to the three events and writes them as text, and its play() turns a
 * list of waypoints into the down, move, update and up or cancel calls of a real touch. Other
 * tests call the recognizer directly to set exact times, overlapping touches or handlers that
 * re-enter it. Times are absolute and supplied by the caller, and long taps fire from update(), so
 * a held finger needs update() calls to be noticed.
 */
#include "engine/input/Gestures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// Measured in the same units as touch positions. A touch that gets this far from its start is no
// longer a tap.
constexpr float kMinSwipe = 100;
// In seconds. A touch held beyond this without having reached the swipe length becomes a long tap.
constexpr float kLongTap = 0.5f;
constexpr double kFrame = 1.0 / 60;
// Far from zero, so that a recogniser mixing up absolute and relative times shows it.
constexpr double kStartTime = 5000;
// Also away from zero, so that a position mistaken for an offset would change the outcome.
const Vec2 kStart{360, 640};

// A point of a touch's path: where the finger is, relative to where it went down, at a time.
struct Waypoint {
    // In seconds after the touch went down. Times in a path must not decrease, since play() takes
    // the first waypoint that is not yet past.
    double time;
    Vec2 offset;
};

// Records every event as text, so a case states its whole outcome in one line.
struct Recorder {
    GestureRecognizer recognizer;
    std::vector<std::string> events;

    explicit Recorder(bool eightDirections = false)
        : recognizer(GestureSettings{kMinSwipe, kLongTap, eightDirections}) {
        // The handlers capture this, so a Recorder must not be copied or moved after construction.
        recognizer.onTap.subscribe(
            [this](const TapGesture& g) { events.push_back("tap " + std::to_string(g.touchId)); });
        recognizer.onLongTap.subscribe(
            [this](const TapGesture& g) { events.push_back("long " + std::to_string(g.touchId)); });
        recognizer.onSwipe.subscribe(
            [this](const SwipeGesture& g) { events.push_back(std::string("swipe ") + directionName(g.direction)); });
    }

    // Plays one touch along straight segments between waypoints, frame by frame as the app does:
    // a move event, then update(). The last waypoint is where and when the finger leaves.
    void play(const std::vector<Waypoint>& path, bool cancel = false) {
        // Interpolates within the segment that contains t: between {0.1, -99} and {0.2, 99}, t =
        // 0.15 gives f = 0.5 and thus an offset of 0.
        auto at = [&](double t) {
            for (std::size_t i = 1; i < path.size(); ++i) {
                if (t <= path[i].time) {
                    const double span = path[i].time - path[i - 1].time;
                    // Two waypoints at the same time make a jump: f is 1, which takes the later
                    // point and avoids a division by zero.
                    const auto f = static_cast<float>(span > 0 ? (t - path[i - 1].time) / span : 1);
                    return kStart + path[i - 1].offset + (path[i].offset - path[i - 1].offset) * f;
                }
            }
            return kStart + path.back().offset;
        };
        const double end = path.back().time;
        recognizer.touchDown(1, kStart, kStartTime);
        // Stops short of the end, so that the final position reaches the recognizer through the up
        // or cancel call alone.
        for (double t = kFrame; t < end; t += kFrame) {
            recognizer.touchMove(1, at(t), kStartTime + t);
            recognizer.update(kStartTime + t);
        }
        const Vec2 last = kStart + path.back().offset;
        if (cancel) {
            recognizer.touchCancel(1, last, kStartTime + end);
        } else {
            recognizer.touchUp(1, last, kStartTime + end);
        }
    }
};

struct OutcomeCase {
    const char* name;
    std::vector<Waypoint> path;
    std::vector<std::string> events;
};

TEST(GestureRecognizer, ClassifiesTouchesAroundBothThresholds) {
    // Distance is measured from the start, not along the path: (70, 70) is 98.99 away and still a
    // tap, and swinging from -99 to 99 is one too. Exactly 100 already counts as a swipe. The
    // creeping touch is just 50 away after 0.5 s, so the long tap comes first. Touches that went
    // beyond 100 but end nearer than that give nothing: too far for a tap, too close for a swipe.
    const std::vector<OutcomeCase> cases = {
        {"brief still touch", {{0, {0, 0}}, {0.05, {0, 0}}}, {"tap 1"}},
        {"just under both thresholds", {{0, {0, 0}}, {0.48, {70, 70}}}, {"tap 1"}},
        {"jitter never reaching the swipe length", {{0, {0, 0}}, {0.1, {-99, 0}}, {0.2, {99, 0}}, {0.3, {0, 0}}},
         {"tap 1"}},
        {"quick move of exactly the swipe length", {{0, {0, 0}}, {0.2, {kMinSwipe, 0}}}, {"swipe Right"}},
        {"held just past the long-tap duration", {{0, {0, 0}}, {0.52, {0, 0}}}, {"long 1"}},
        {"held a long time fires once", {{0, {0, 0}}, {3, {5, -5}}}, {"long 1"}},
        {"long tap then a drag gives no swipe", {{0, {0, 0}}, {0.6, {0, 0}}, {0.8, {0, 400}}}, {"long 1"}},
        {"creeping slowly still becomes a long tap", {{0, {0, 0}}, {0.6, {60, 0}}, {1, {300, 0}}}, {"long 1"}},
        {"swipe held past the long-tap duration", {{0, {0, 0}}, {0.2, {0, -300}}, {1.5, {0, -300}}},
         {"swipe Down"}},
        {"out and back quickly", {{0, {0, 0}}, {0.1, {150, 0}}, {0.2, {0, 0}}}, {}},
        {"out and back slowly", {{0, {0, 0}}, {0.3, {0, 150}}, {1.2, {10, 0}}}, {}},
        {"far and ending just short of the swipe length", {{0, {0, 0}}, {0.1, {200, 0}}, {0.2, {99, 0}}}, {}},
    };
    // A cancelled touch is classified exactly like one that ended, so the same outcomes hold for
    // both.
    for (const bool cancel : {false, true}) {
        for (const OutcomeCase& c : cases) {
            Recorder r;
            r.play(c.path, cancel);
            EXPECT_EQ(r.events, c.events) << c.name << (cancel ? " (cancelled)" : " (ended)");
            // Released even when no event was fired, or touches would pile up.
            EXPECT_EQ(r.recognizer.activeTouchCount(), 0u) << c.name;
        }
    }
}

TEST(GestureRecognizer, SwipeDirectionsInFourAndEightWays) {
    // Four ways change over at the diagonals, hence the pairs 44/46 and 134/136. Eight ways give
    // each direction 45 degrees, so the border next to Right is at 22.5, between 20 and 25.
    // Negative angles and those above 180 check the wrap-around.
    struct Case {
        float degrees;
        const char* four;
        const char* eight;
    };
    // Screen y points up, so 90 degrees is Up.
    const Case cases[] = {
        {0, "Right", "Right"},       {90, "Up", "Up"},           {180, "Left", "Left"},
        {270, "Down", "Down"},       {20, "Right", "Right"},     {25, "Right", "UpRight"},
        {44, "Right", "UpRight"},    {46, "Up", "UpRight"},      {70, "Up", "Up"},
        {134, "Up", "UpLeft"},       {136, "Left", "UpLeft"},    {-134, "Down", "DownLeft"},
        {-136, "Left", "DownLeft"},  {-44, "Right", "DownRight"}, {-46, "Down", "DownRight"},
        {200, "Left", "Left"},       {-175, "Left", "Left"},
    };
    for (const Case& c : cases) {
        const float a = c.degrees * kDegToRad;
        // Twice the minimum length, so the direction alone decides the outcome.
        const Vec2 offset{200 * std::cos(a), 200 * std::sin(a)};
        for (const bool eight : {false, true}) {
            Recorder r(eight);
            r.play({{0, {0, 0}}, {0.1, offset}});
            EXPECT_EQ(r.events, std::vector<std::string>{std::string("swipe ") + (eight ? c.eight : c.four)})
                << c.degrees << " degrees, " << (eight ? 8 : 4) << " directions";
        }
    }
}

TEST(GestureRecognizer, EventsCarryStartEndAndDuration) {
    GestureRecognizer g(GestureSettings{kMinSwipe, kLongTap, false});
    std::vector<TapGesture> taps, longTaps;
    std::vector<SwipeGesture> swipes;
    g.onTap.subscribe([&](const TapGesture& t) { taps.push_back(t); });
    g.onLongTap.subscribe([&](const TapGesture& t) { longTaps.push_back(t); });
    g.onSwipe.subscribe([&](const SwipeGesture& s) { swipes.push_back(s); });

    g.touchDown(7, {100, 300}, 10);
    g.touchMove(7, {108, 306}, 10.1);
    g.touchUp(7, {110, 305}, 10.25);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].touchId, 7);
    EXPECT_EQ(taps[0].position, Vec2(100, 300));
    // The end is where the finger was lifted, not the last move at (108, 306).
    EXPECT_EQ(taps[0].endPosition, Vec2(110, 305));
    EXPECT_NEAR(taps[0].duration, 0.25f, 1e-5f);

    g.touchDown(8, {50, 50}, 20);
    g.touchMove(8, {55, 50}, 20.3);
    // The touch is still down: the long tap fires from here, with the last moved position as its
    // end and its age at this call, 0.6 s, as duration, not the 0.5 s threshold.
    g.update(20.6);
    ASSERT_EQ(longTaps.size(), 1u);
    EXPECT_EQ(longTaps[0].position, Vec2(50, 50));
    EXPECT_EQ(longTaps[0].endPosition, Vec2(55, 50));
    EXPECT_NEAR(longTaps[0].duration, 0.6f, 1e-5f);

    g.touchDown(9, {400, 900}, 30);
    // No move came before it, so the swipe has to be recognised from the position of the up event
    // itself.
    g.touchUp(9, {400, 500}, 30.1);
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_EQ(swipes[0].position, Vec2(400, 900));
    EXPECT_EQ(swipes[0].endPosition, Vec2(400, 500));
    EXPECT_EQ(swipes[0].direction, SwipeDirection::Down);
    EXPECT_NEAR(swipes[0].duration, 0.1f, 1e-5f);
    // Neither the long tap nor the swipe was also reported as a tap.
    EXPECT_EQ(taps.size(), 1u);
}

TEST(GestureRecognizer, TracksSimultaneousTouchesIndependently) {
    Recorder r;
    GestureRecognizer& g = r.recognizer;
    // Finger 3 holds still, the mouse swipes and finger 4 taps meanwhile; the swipe's distance must
    // not spill into the held finger, nor the held finger's age into the quick tap.
    g.touchDown(3, {100, 100}, 0);
    g.touchDown(kMouseTouchId, {500, 500}, 0.1);
    g.touchMove(kMouseTouchId, {500, 800}, 0.2);
    g.update(0.2);
    g.touchDown(4, {300, 300}, 0.3);
    g.touchUp(kMouseTouchId, {500, 800}, 0.35);
    // Finger 3 is 0.4 s old here, too young for a long tap; the update at 0.55 is the first to
    // find it past 0.5.
    g.update(0.4);
    g.touchUp(4, {302, 300}, 0.45);
    g.update(0.55);
    // Its long tap has already been reported, so lifting it adds nothing.
    g.touchUp(3, {100, 100}, 0.7);
    // An id that never went down is ignored.
    g.touchUp(5, {0, 0}, 0.8);
    EXPECT_EQ(r.events, (std::vector<std::string>{"swipe Up", "tap 4", "long 3"}));
    EXPECT_EQ(g.activeTouchCount(), 0u);
}

TEST(GestureRecognizer, DownAgainOnAHeldIdRestartsThatTouch) {
    Recorder r;
    GestureRecognizer& g = r.recognizer;
    g.touchDown(1, {0, 0}, 0);
    g.touchMove(1, {300, 0}, 0.1);
    // Position and time start afresh. Judged from the first down, the touch would be 300 away and
    // 0.6 s old at the end; from here it has not moved and is 0.2 s old, which makes a tap. The
    // abandoned first part reports nothing.
    g.touchDown(1, {300, 0}, 0.4);
    g.update(0.6);
    g.touchUp(1, {300, 0}, 0.6);
    EXPECT_EQ(r.events, std::vector<std::string>{"tap 1"});
    EXPECT_EQ(g.activeTouchCount(), 0u);
}

TEST(GestureRecognizer, HandlersMayStartAndEndTouches) {
    GestureRecognizer g(GestureSettings{kMinSwipe, kLongTap, false});
    int taps = 0, longTaps = 0;
    g.onTap.subscribe([&](const TapGesture& t) {
        ++taps;
        // Limited to id 1, so that the tap handler starts just one further touch, which is then
        // the single active one below.
        if (t.touchId == 1) g.touchDown(2, {0, 0}, 1);
    });
    // Ending every held touch from inside update() must not disturb its loop.
    g.onLongTap.subscribe([&](const TapGesture& t) {
        ++longTaps;
        g.touchCancel(t.touchId, t.endPosition, 2);
        // The new touch begins at the time of the running update, so its age is 0 and it can't
        // fire in the same pass.
        g.touchDown(10 + t.touchId, {0, 0}, 2);
    });
    g.touchDown(1, {0, 0}, 0);
    g.touchUp(1, {0, 0}, 0.1);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(g.activeTouchCount(), 1u);

    g.touchDown(3, {50, 50}, 1);
    g.touchDown(4, {90, 90}, 1);
    // Touches 2, 3 and 4 are all 1 s old. Each fires once and is replaced, leaving 12, 13 and 14
    // active; cancelling them after their long tap adds no tap.
    g.update(2);
    EXPECT_EQ(longTaps, 3);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(g.activeTouchCount(), 3u);
}

TEST(GestureRecognizer, FeedDispatchesTouchEvents) {
    Recorder r;
    // Touch 2 first goes up by 150 but ends at (-200, 150), so the larger horizontal part makes it
    // Left: the direction comes from start and end, not from the way between. Touch 3 is cancelled
    // after 0.1 s and still counts as a tap.
    for (const TouchEvent& e : {TouchEvent{2, TouchPhase::Down, {0, 0}, 1}, TouchEvent{2, TouchPhase::Move, {0, 150}, 1.1},
                                TouchEvent{2, TouchPhase::Up, {-200, 150}, 1.2}, TouchEvent{3, TouchPhase::Down, {0, 0}, 2},
                                TouchEvent{3, TouchPhase::Cancel, {0, 0}, 2.1}}) {
        r.recognizer.feed(e);
    }
    EXPECT_EQ(r.events, (std::vector<std::string>{"swipe Left", "tap 3"}));
}

}  // namespace
}  // namespace engine
