/*
 * Checks how an ObjectPool fills itself, hands out objects and behaves when all of them are in
 * use. The pooled component counts its activations, leaving out the first of each kind, which
 * belong to the pool's own filling. Those counts then show whether next() really switched an
 * object on, or off and on again.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/pool/ObjectPool.h"

using namespace engine;

namespace {

// The pattern pooled game components follow: the pool's own first activation and deactivation
// are skipped through the two flags.
class Pooled : public Component {
public:
    bool isFirstEnable = true;
    bool isFirstDisable = true;
    int realEnables = 0;
    int realDisables = 0;

protected:
    void onEnable() override {
        // Only the very first call is swallowed; each later one counts as a real use.
        if (isFirstEnable) {
            isFirstEnable = false;
            return;
        }
        ++realEnables;
    }
    void onDisable() override {
        if (isFirstDisable) {
            isFirstDisable = false;
            return;
        }
        ++realDisables;
    }
};

// Kept apart from the fixture so that a test can build a second, independent pool with another
// policy.
struct PoolWorld {
    Runtime runtime;
    ObjectPool* pool = nullptr;

    void build(int size, PoolFullPolicy policy) {
        // Size and policy are copied into the scene's builder. The pool pointer is set when the
        // scene loads, so it is usable only after build().
        runtime.addScene("T", [=, this](Scene& s) {
            pool = &s.createObject("pool").addComponent<ObjectPool>(
                [](GameObject& o) { o.addComponent<Pooled>(); }, size, policy);
        });
        runtime.loadSceneNow("T");
    }
    // The object must come from the pool, whose factory adds the component; the pointer is not
    // checked.
    static Pooled& pooled(GameObject* o) { return *o->getComponent<Pooled>(); }
};

struct PoolTest : ::testing::Test, PoolWorld {};

TEST_F(PoolTest, FirstActivationAndDeactivationReachTheFlags) {
    build(3, PoolFullPolicy::Grow);
    ASSERT_EQ(pool->objects().size(), 3u);
    for (GameObject* o : pool->objects()) {
        EXPECT_FALSE(o->activeSelf());
        // Both flags are already down before anything is taken: filling the pool switched each
        // object on and off once, and the counters stayed at 0.
        EXPECT_FALSE(pooled(o).isFirstEnable);
        EXPECT_FALSE(pooled(o).isFirstDisable);
        EXPECT_EQ(pooled(o).realEnables, 0);
        EXPECT_EQ(pooled(o).realDisables, 0);
    }
    GameObject* taken = pool->next({1, 2, 0}, {0, 0, 45});
    EXPECT_TRUE(taken->activeSelf());
    // The first real use counts 1, as the flag was used up during filling.
    EXPECT_EQ(pooled(taken).realEnables, 1);
    EXPECT_FLOAT_EQ(taken->transform().position().y, 2);
    EXPECT_FLOAT_EQ(taken->transform().eulerAngles().z, 45);
}

TEST_F(PoolTest, FullPoolGrowsOrReusesTheOldest) {
    build(2, PoolFullPolicy::Grow);
    pool->next({});
    pool->next({});
    // Nothing was given back, so the third call finds both objects in use and the pool has to make
    // another.
    pool->next({});
    EXPECT_EQ(pool->objects().size(), 3u);
    EXPECT_EQ(pool->inUseCount(), 3);

    PoolWorld reuse;
    reuse.build(2, PoolFullPolicy::ReuseOldest);
    GameObject* first = reuse.pool->next({});
    reuse.pool->next({});
    // Both are in use again, but this pool may not grow: it takes back the one handed out first.
    GameObject* third = reuse.pool->next({5, 0, 0});
    EXPECT_EQ(third, first);
    EXPECT_EQ(reuse.pool->objects().size(), 2u);
    // The reused object is switched off before it is switched on again, so its component sees one
    // real disable and a second enable and can reset itself in between.
    EXPECT_EQ(pooled(third).realDisables, 1);
    EXPECT_EQ(pooled(third).realEnables, 2);
}

}  // namespace
