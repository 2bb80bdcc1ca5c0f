/*
 * Drives a Runtime frame by frame and compares the order of lifecycle callbacks with an expected
 * list. Components write labelled entries into a shared Journal; a test builds a scene, acts on
 * it, runs frames and reads the journal, often emptying it first so that only the entries of
 * interest remain. Several operations take effect only during a frame, such as destroying an
 * object or loading a scene, so where frame() stands in a test is part of what it checks. The
 * later tests cover object lookup, prefabs, transforms and the seeded random numbers.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Writes "label.callback" for the callbacks it overrides. It holds the journal by reference, so
// the journal must outlive the component.
class Recorder : public Component {
public:
    Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

private:
    void note(const char* what) { journal_.push_back(label_ + "." + what); }
    Journal& journal_;
    std::string label_;
};

// Notes when its object is freed.
class FreedNote : public Component {
public:
    FreedNote(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    // Written from the destructor, so the entry marks the release of the memory and not the
    // onDestroy callback.
    ~FreedNote() override { journal_.push_back(label_ + ".freed"); }

private:
    Journal& journal_;
    std::string label_;
};

// On its way out it reaches other objects, as a manager refreshing the HUD does: it deactivates
// one and activates another.
class Reacher : public Recorder {
public:
    Reacher(Journal& journal, GameObject& active, GameObject& inactive)
        : Recorder(journal, "reacher"), active_(active), inactive_(inactive) {}
    void onDisable() override {
        // Noted first, so that reacher.onDisable stands ahead of whatever the two calls below set
        // off.
        Recorder::onDisable();
        active_.setActive(false);
        // Activating an object normally wakes it; the teardown test expects that this leaves no
        // entry.
        inactive_.setActive(true);
    }

private:
    GameObject& active_;
    GameObject& inactive_;
};

struct World {
    Journal journal;  // outlives the runtime, whose teardown still reports
    Runtime runtime;

    void load(std::function<void(Scene&)> build) {
        runtime.addScene("Test", std::move(build));
        runtime.loadSceneNow("Test");
    }
    Scene& scene() { return runtime.scene(); }
    // The object's name doubles as the recorder's label, so a journal entry names the object it
    // came from.
    GameObject& withRecorder(const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = scene().createObject(name, parent);
        o.addComponent<Recorder>(journal, name);
        return o;
    }
    // Returns the entries so far and leaves the journal empty, so a later comparison sees only
    // what came after.
    Journal take() { return std::exchange(journal, {}); }
    void frame() { runtime.tick(1.0 / 60); }
};

// With World as a base, tests use journal, runtime and the helpers directly; table tests make a
// World of their own for each case instead.
struct LifecycleTest : ::testing::Test, World {};

TEST_F(LifecycleTest, CallbacksInOrderForEachTransition) {
    // expected is compared with what is left in the journal at the end, so an act that calls
    // take() leaves its set-up out of the comparison.
    struct Case {
        const char* name;
        std::function<void(World&)> act;
        Journal expected;
    };
    const std::vector<Case> cases = {
        {"create active", [](World& t) { t.withRecorder("a"); t.frame(); },
         {"a.awake", "a.onEnable", "a.start", "a.update"}},
        {"create inactive",
         [](World& t) {
             GameObject& parent = t.scene().createObject("p");
             // Deactivated before the child exists, so the recorder is never active in the
             // hierarchy and not even awake runs.
             parent.setActive(false);
             t.withRecorder("a", &parent);
             t.frame();
         },
         {}},
        {"activate later",
         [](World& t) {
             GameObject& parent = t.scene().createObject("p");
             parent.setActive(false);
             t.withRecorder("a", &parent);
             t.frame();
             // The first activation brings the awake that was held back; start and update follow
             // in the next frame.
             parent.setActive(true);
             t.frame();
         },
         {"a.awake", "a.onEnable", "a.start", "a.update"}},
        {"deactivate and reactivate",
         [](World& t) {
             GameObject& a = t.withRecorder("a");
             t.frame();
             t.take();
             a.setActive(false);
             t.frame();
             // No frame follows, so the list ends with onEnable. Awake is not repeated, and the
             // frame spent inactive adds no update.
             a.setActive(true);
         },
         {"a.onDisable", "a.onEnable"}},
        {"destroy at end of frame",
         [](World& t) {
             GameObject& a = t.withRecorder("a");
             t.frame();
             t.take();
             // Only marks the object: "marked" comes before any teardown entry, and the object
             // still gets its update in the frame that removes it.
             t.scene().destroy(a);
             t.journal.push_back("marked");
             t.frame();
         },
         {"marked", "a.update", "a.onDisable", "a.onDestroy"}},
        {"destroy never-active object calls nothing",
         [](World& t) {
             GameObject& parent = t.scene().createObject("p");
             parent.setActive(false);
             GameObject& a = t.withRecorder("a", &parent);
             // The object was never awoken, so it gets neither onDisable nor onDestroy.
             t.scene().destroy(a);
             t.frame();
         },
         {}},
        {"updates stop while disabled and resume in registration order",
         [](World& t) {
             GameObject& a = t.withRecorder("a");
             t.withRecorder("b");
             t.frame();
             a.setActive(false);
             t.frame();
             t.take();
             // Although a comes back after b has kept running, it updates ahead of b again, and it
             // gets no second start.
             a.setActive(true);
             t.frame();
         },
         {"a.onEnable", "a.update", "b.update"}},
        {"destroyed after leaving and joining the update list again",
         [](World& t) {
             GameObject& a = t.withRecorder("a");
             t.frame();
             // Leaving and rejoining must not leave a second or stale entry in the update list,
             // which would show as a doubled update or a call after the destroy.
             a.setActive(false);
             t.frame();
             a.setActive(true);
             t.frame();
             t.take();
             t.scene().destroy(a);
             t.frame();
             t.frame();  // nothing of a may be called, nor touched, any more
         },
         {"a.update", "a.onDisable", "a.onDestroy"}},
        {"disabled component is awoken but not enabled",
         [](World& t) {
             GameObject& parent = t.scene().createObject("p");
             parent.setActive(false);
             GameObject& a = t.withRecorder("a", &parent);
             // Switched off while the parent is inactive, so the flag is set before the first
             // awake. Activation then gives awake alone, with no onEnable, start or update.
             a.getComponent<Recorder>()->setEnabled(false);
             parent.setActive(true);
             t.frame();
         },
         {"a.awake"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world hides the fixture's own, so no case sees entries or objects of another.
        World world;
        world.load([](Scene&) {});
        c.act(world);
        EXPECT_EQ(world.journal, c.expected);
    }
}

TEST_F(LifecycleTest, SceneLoadRunsEveryAwakeAndEnableBeforeAnyStart) {
    // Awake and onEnable run as a pair for one object before the next object's turn, here parent
    // before child; the starts come only after both pairs.
    load([this](Scene& s) {
        GameObject& root = s.createObject("root");
        root.addComponent<Recorder>(journal, "root");
        GameObject& child = s.createObject("child", &root);
        child.addComponent<Recorder>(journal, "child");
        EXPECT_TRUE(journal.empty()) << "nothing runs while the scene is being built";
    });
    frame();
    EXPECT_EQ(journal, (Journal{"root.awake", "root.onEnable", "child.awake", "child.onEnable", "root.start",
                                "child.start", "root.update", "child.update"}));
}

TEST_F(LifecycleTest, SceneChangeDestroysAllButKeptRoots) {
    runtime.addScene("First", [this](Scene& s) {
        GameObject& kept = s.createObject("kept");
        kept.addComponent<Recorder>(journal, "kept");
        // Registers the recorder as the scene's single instance of its type, which the last check
        // looks up after the change.
        s.registerInstance(*kept.getComponent<Recorder>());
        GameObject& gone = s.createObject("gone");
        gone.addComponent<Recorder>(journal, "gone");
    });
    runtime.addScene("Second", [this](Scene& s) { s.createObject("fresh").addComponent<Recorder>(journal, "fresh"); });
    runtime.loadSceneNow("First");
    // Has to follow the load, since the object is looked up in the running scene.
    runtime.dontDestroyOnLoad(*scene().find("kept"));
    frame();
    take();

    // Index 1 is Second, the scene added second. The call only asks for the change: the frame
    // below still updates the old scene, then tears it down and builds the new one.
    runtime.loadScene(1);
    frame();
    // The kept object shows no callback besides its update, and fresh has not started, since its
    // start waits for the next frame.
    EXPECT_EQ(take(), (Journal{"kept.update", "gone.update", "gone.onDisable", "gone.onDestroy", "fresh.awake",
                               "fresh.onEnable"}));
    EXPECT_EQ(scene().name(), "Second");
    // Second's builder makes no such object, so finding it shows that it was carried over.
    EXPECT_NE(scene().find("kept"), nullptr);
    EXPECT_EQ(scene().find("gone"), nullptr);
    EXPECT_NE(scene().instance<Recorder>(), nullptr) << "a kept manager stays the single instance";
}

TEST_F(LifecycleTest, TeardownCallbacksRunBeforeAnythingIsFreedAndWakeNothing) {
    struct Case {
        const char* name;
        bool underGroup;  // destroyed as one subtree; else the scene changes
    };
    for (const Case& c : {Case{"scene change", false}, Case{"destroyed subtree", true}}) {
        SCOPED_TRACE(c.name);
        World world;
        world.runtime.addScene("Next", [](Scene&) {});
        world.load([&](Scene& s) {
            GameObject* group = c.underGroup ? &s.createObject("group") : nullptr;
            GameObject& sleeper = world.withRecorder("sleeper", group);
            // Put to sleep during the build, before any callback has run, so a later sleeper.awake
            // could only come from the reacher.
            sleeper.setActive(false);
            GameObject& reacher = s.createObject("reacher", group);
            GameObject& target = world.withRecorder("target", group);
            target.addComponent<FreedNote>(world.journal, "target");
            // Added after target's recorder, so target updates first. The teardown takes reacher
            // first, as the object made earlier.
            reacher.addComponent<Reacher>(world.journal, target, sleeper);
        });
        world.frame();
        world.take();
        if (c.underGroup)
            world.scene().destroy(*world.scene().find("group"));
        else
            world.runtime.loadScene("Next");
        world.frame();
        // target.onDisable is expected once, though both the reacher and the teardown switch it
        // off. sleeper is missing because nothing may wake during teardown, and target.freed is
        // last because both onDestroy calls come before the release.
        EXPECT_EQ(world.take(), (Journal{"target.update", "reacher.update", "reacher.onDisable", "target.onDisable",
                                         "reacher.onDestroy", "target.onDestroy", "target.freed"}));
    }
}

TEST_F(LifecycleTest, AsyncLoadHeldBackStopsAtNinetyPercent) {
    runtime.addScene("A", [](Scene&) {});
    runtime.addScene("B", [](Scene&) {});
    runtime.loadSceneNow("A");
    auto op = runtime.loadSceneAsync("B");
    // While this is false the load may get ready but not switch scenes, however many frames pass;
    // progress then rests at 0.9 and isDone stays false.
    op->allowSceneActivation = false;
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(scene().name(), "A");
    op->allowSceneActivation = true;
    // One frame after the release is enough to finish the load and switch the scene.
    frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(scene().name(), "B");
}

TEST_F(LifecycleTest, FindByNamePathAndTag) {
    load([](Scene& s) {
        GameObject& hud = s.createObject("HUD");
        GameObject& label = s.createObject("Label", &hud);
        label.setTag("Counter");
        GameObject& hidden = s.createObject("Hidden", &hud);
        hidden.setTag("Counter");
        hidden.setActive(false);
    });
    // A bare name is found at any depth, here below HUD, while a name with slashes is followed as
    // a path.
    EXPECT_NE(scene().find("Label"), nullptr);
    EXPECT_NE(scene().find("HUD/Label"), nullptr);
    EXPECT_EQ(scene().find("Hidden"), nullptr);
    EXPECT_NE(scene().findIncludingInactive("Hidden"), nullptr);
    // Two objects carry the tag, but the inactive one is not counted.
    EXPECT_EQ(scene().findAllWithTag("Counter").size(), 1u);
    // Looking up a child through its parent's transform finds it even when it is inactive, unlike
    // the scene's find.
    EXPECT_EQ(scene().find("HUD")->transform().find("Hidden")->gameObject().name(), "Hidden");
}

TEST_F(LifecycleTest, InstantiateBuildsThenActivatesUnderParent) {
    load([](Scene&) {});
    GameObject& parent = scene().createObject("parent");
    parent.transform().setLocalPosition({10, 0, 0});
    // Runs while the new root is still held back, so components and children can be added before
    // any of them is awoken.
    Prefab prefab = [this](GameObject& root) {
        root.addComponent<Recorder>(journal, "clone");
        EXPECT_TRUE(journal.empty()) << "lifecycle waits for the prefab to be complete";
        scene().createObject("child", &root);
    };
    // The position is in world space: under a parent at x = 10, a world x of 12 becomes a local x
    // of 2.
    GameObject& clone = scene().instantiate(prefab, &parent, {12, 5, 0});
    // Awake and onEnable have run when instantiate returns; start is missing because no frame has
    // passed.
    EXPECT_EQ(journal, (Journal{"clone.awake", "clone.onEnable"}));
    EXPECT_EQ(clone.parent(), &parent);
    EXPECT_FLOAT_EQ(clone.transform().localPosition().x, 2);
    EXPECT_FLOAT_EQ(clone.transform().position().y, 5);
    EXPECT_EQ(clone.childCount(), 1u);
}

TEST(TransformTest, WorldAndLocalThroughRotatedScaledParent) {
    Runtime runtime;
    runtime.addScene("T", [](Scene&) {});
    runtime.loadSceneNow("T");
    Scene& s = runtime.scene();
    GameObject& parent = s.createObject("parent");
    parent.transform().setLocalPosition({1, 2, 0});
    parent.transform().setLocalEulerAngles({0, 0, 90});
    parent.transform().setLocalScale({2, 2, 1});
    GameObject& child = s.createObject("child", &parent);
    child.transform().setLocalPosition({1, 0, 0});
    // Scale, then rotation, then translation: (1, 0) becomes (2, 0), turns by 90 degrees to (0,
    // 2), and moves by (1, 2) to (1, 4).
    const Vec3 world = child.transform().position();
    EXPECT_NEAR(world.x, 1, 1e-5);
    EXPECT_NEAR(world.y, 4, 1e-5);
    // Setting a world position has to undo the parent's transform: the local position becomes
    // (1.5, -2), which maps back to (5, 5).
    child.transform().setPosition({5, 5, 0});
    const Vec3 back = child.transform().position();
    EXPECT_NEAR(back.x, 5, 1e-5);
    EXPECT_NEAR(back.y, 5, 1e-5);
    // Unparenting keeps the world placement, so the local values take over what the parent
    // contributed: position 5 and scale 2.
    child.setParent(nullptr);
    EXPECT_NEAR(child.transform().localPosition().x, 5, 1e-5);
    EXPECT_NEAR(child.transform().localScale().x, 2, 1e-5);
    // Now a root itself, the child goes behind its former parent, which holds index 0.
    EXPECT_EQ(child.siblingIndex(), 1);
    child.setAsFirstSibling();
    EXPECT_EQ(child.siblingIndex(), 0);
}

TEST(RandomTest, RangesAndSeeding) {
    Random a(7), b(7);
    bool sawMin = false;
    for (int i = 0; i < 1000; ++i) {
        const int v = a.range(0, 3);
        EXPECT_EQ(v, b.range(0, 3));
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3) << "the integer range excludes its maximum";
        sawMin = sawMin || v == 0;
        const float f = a.range(1.0f, 2.0f);
        // The result is dropped, but the draw keeps b in step with a; without it the next integers
        // would differ.
        b.range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawMin);
    // An empty range returns its minimum, although the maximum is otherwise excluded.
    EXPECT_EQ(a.range(5, 5), 5);
}

// A seed draws the same integers whatever the standard library (the desktop's libstdc++ drew
// these through std::uniform_int_distribution), so a seeded game plays alike in the browser.
TEST(RandomTest, ASeedDrawsTheSameIntegersEverywhere) {
    struct Row {
        int min, max;
        std::array<int, 6> drawn;
    };
    // The rows share one generator, so their order matters: inserting, moving or lengthening a row
    // changes what the rows after it draw. The row from INT_MIN to INT_MAX has a width that does
    // not fit in an int.
    const Row rows[] = {
        {0, 3, {2, 2, 0, 2, 0, 0}},
        {-5, 6, {4, 4, -3, 2, 3, 1}},
        {3, 6, {4, 3, 5, 3, 5, 5}},
        {0, INT_MAX, {1860885871, 574691026, 1332645835, 627751323, 92816874, 71829667}},
        {INT_MIN, INT_MAX, {-1616278256, -1422819254, -570773568, -726138190, 717108063, 610443696}},
        {0, 100, {50, 1, 27, 70, 43, 89}},
    };
    Random random(7);
    for (const Row& row : rows)
        for (const int expected : row.drawn)
            EXPECT_EQ(random.range(row.min, row.max), expected) << row.min << " " << row.max;
}

}  // namespace
