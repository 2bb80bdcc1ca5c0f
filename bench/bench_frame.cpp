// One frame of a scene with 1,000 active objects, each with an updating component, a running
// routine and a running tween.
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0;

protected:
    void start() override {
        startRoutine(pulse());
        runtime().service<engine::TweenManager>().moveLocal(gameObject(), {1, 1, 0}, 2.0f).setLoops(-1);
    }
    void update() override { angle += runtime().deltaTime() * 90; }

private:
    engine::Routine pulse() {
        for (;;) {
            co_await engine::waitSeconds(0.25);
            angle = -angle;
        }
    }
};

void BM_FrameThousandObjects(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.addScene("Bench", [](engine::Scene& scene) {
        for (int i = 0; i < 1000; ++i) {
            std::string name = "o";  // not "o" + to_string: GCC 12 warns falsely on it at -O3 (-Wrestrict)
            scene.createObject(name += std::to_string(i)).addComponent<Spinner>();
        }
    });
    runtime.loadSceneNow("Bench");
    runtime.tick(1.0 / 60);  // starts: routines and tweens begin
    for (auto _ : state) runtime.tick(1.0 / 60);
    state.counters["routines"] = static_cast<double>(runtime.routines().count());
    state.counters["tweens"] = static_cast<double>(runtime.service<engine::TweenManager>().count());
}
BENCHMARK(BM_FrameThousandObjects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
