/*
 * Runs the pool exercise components against a real pooler in a bare scene and checks what they
 * take from it and how long things stay. PoolScene builds two pools and runs one frame; each test
 * then adds its component, advances 1/60 s frames and looks at the pooled objects by position or
 * active state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "game/devtools/GuiScript.h"
#include "game/forge/ObjectPooler.h"

namespace {

// The object-pool manager with the two test pools, and the pool exercises beside it.
struct PoolScene {
    engine::Runtime runtime;
    std::vector<std::string> log;
    game::ObjectPooler* pooler = nullptr;
    engine::GameObject* spawner = nullptr;

    PoolScene() {
        runtime.setStore(std::make_unique<engine::MemoryStore>());
        // Each line is copied into a string, since a string_view does not own its text. The sink
        // holds this, so the scene must stay where it was built.
        runtime.log().setSink([this](std::string_view line) { log.emplace_back(line); });
        runtime.addScene("Pools", [this](engine::Scene& s) {
            pooler = &s.createObject("ObjectPooler").addComponent<game::ObjectPooler>();
            pooler->pools = {{"Cube", [](engine::GameObject& o) { o.addComponent<game::CubeTest>(); }, 2},
                             {"effect_01", [](engine::GameObject&) {}, 3}};
            spawner = &s.createObject("spawner");
            spawner->transform().setPosition({4, 5, 0});
        });
        runtime.loadSceneNow("Pools");
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.tick(1.0 / 60);
    }
    // Relies on the pooler's children following the order of pools: 0 and 1 are the cubes, 2 to 4
    // the effects.
    engine::GameObject& pooled(size_t i) { return *pooler->gameObject().child(i); }
};

TEST(PoolTestComponents, PoolTestLogsAndTakesACubeEveryFrame) {
    PoolScene scene;
    scene.runtime.scene().createObject("pool test").addComponent<game::PoolTest>();
    scene.frames(3);
    EXPECT_EQ(std::ranges::count(scene.log, "121212"), 3);
    EXPECT_EQ(scene.pooled(0).transform().position(), (engine::Vec3{1, 1, 1}));
}

TEST(PoolTestComponents, TestSpawnerTakesAnEffectAtItsPlaceEveryPhysicsStep) {
    PoolScene scene;
    scene.spawner->addComponent<game::TestSpawner>();
    scene.frames(3);  // 0.05 s: two steps of 0.02 s
    EXPECT_EQ(scene.pooled(2).transform().position(), (engine::Vec3{4, 5, 0}));
    EXPECT_EQ(scene.pooled(3).transform().position(), (engine::Vec3{4, 5, 0}));
    // The third effect still lies at the origin, so no third one was taken.
    EXPECT_EQ(scene.pooled(4).transform().position(), (engine::Vec3{}));
}

TEST(PoolTestComponents, ACubeGoesATenthOfASecondAfterItShowsAndAnEffectHalfASecondAfterItStarts) {
    PoolScene scene;
    engine::GameObject& cube = scene.pooled(0);
    // Hiding and showing the cube again starts its countdown at a known moment. Five frames are
    // 0.083 s, short of the tenth; seven are 0.117 s, past it.
    cube.setActive(false);
    cube.setActive(true);
    scene.frames(5);
    EXPECT_TRUE(cube.activeSelf());
    scene.frames(2);
    EXPECT_FALSE(cube.activeSelf());

    auto& effect = scene.runtime.scene().createObject("effect");
    effect.addComponent<game::TestEffect>();
    // The effect is destroyed, not just hidden like the cube, so its end is read from this handle
    // and the reference is left alone. 29 frames are 0.483 s and 32 are 0.533 s.
    const auto life = effect.lifetime();
    scene.frames(29);
    EXPECT_FALSE(life.expired());
    scene.frames(3);
    EXPECT_TRUE(life.expired());
}

}  // namespace
