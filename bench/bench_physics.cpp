// One fixed step of the physics with the candy run at its fullest: sixteen bodies, each with a
// trigger disc and a solid ball, bouncing in a walled area and carrying their transforms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsBody.h"

namespace {

void wall(engine::Scene& scene, engine::Vec3 at, engine::Vec2 size) {
    engine::GameObject& o = scene.createObject("wall");
    o.transform().setLocalPosition(at);
    engine::BodyDef still;
    still.type = engine::BodyType::Static;
    o.addComponent<engine::PhysicsBody>(still, std::vector{engine::ColliderDef::box(size)});
}

void BM_FixedStepSixteenCandies(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.addScene("Bench", [](engine::Scene& scene) {
        wall(scene, {0, -740, 0}, {2000, 200});
        wall(scene, {0, 740, 0}, {2000, 200});
        wall(scene, {-460, 0, 0}, {200, 2000});
        wall(scene, {460, 0, 0}, {200, 2000});
        for (int i = 0; i < 16; ++i) {
            engine::GameObject& o = scene.createObject("candy " + std::to_string(i));
            o.transform().setLocalPosition({static_cast<float>(i % 4) * 150 - 225, static_cast<float>(i / 4) * 150, 0});
            engine::BodyDef body;
            body.mass = 1;
            body.fixedRotation = true;
            engine::ColliderDef disc = engine::ColliderDef::circle(59, true);
            engine::ColliderDef ball = engine::ColliderDef::circle(52);
            ball.restitution = 1;
            ball.friction = 0;
            ball.group = -1;
            o.addComponent<engine::PhysicsBody>(body, std::vector{disc, ball});
        }
    });
    runtime.loadSceneNow("Bench");
    runtime.service<engine::PhysicsWorld>().setGravity({0, -20});
    for (auto _ : state) runtime.tick(engine::Runtime::kFixedDeltaTime);  // one fixed step a frame
}
BENCHMARK(BM_FixedStepSixteenCandies)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
