/*
 * Drives the game one tick at a time: a real time delta becomes the scaled, unscaled and real
 * clocks, then services, scene hooks and routines run against them. Load requests only fill
 * pendingLoad_; advanceLoad empties it late in the tick through switchTo, which loadSceneNow calls
 * directly. Scene names are resolved when a load is requested, so a scene has to be added first.
 * Frame ends, scene switches, store swaps and destruction all write the store through commitStore.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/store/SettingsStore.h"

namespace engine {

namespace {
// Simulated loading: an asynchronous load takes a few frames to reach the activation point.
constexpr float kLoadProgressPerFrame = 0.3f;
// Progress runs 0.3, 0.6, 0.9, so an operation allowed to activate switches scenes on its third
// advanceLoad.
constexpr float kActivationPoint = 0.9f;
}  // namespace

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)), random_(options_.seed), effectsRandom_(options_.seed ^ 0x9e3779b97f4a7c15ull) {}

Runtime::~Runtime() {
    // Unloaded while scene_ is still set, so teardown callbacks can use scene(), the services and
    // the store; their writes go into the commit below.
    if (scene_) scene_->unload();
    scene_.reset();
    commitStore();
    // The newest first: a service may still reach those that existed before it.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it)
        std::erase_if(services_, [&](const auto& entry) { return entry.second.get() == *it; });
}

void Runtime::addScene(std::string name, SceneBuilder builder) {
    sceneDefs_.push_back({std::move(name), std::move(builder)});
}

// With duplicate names the one added first wins.
int Runtime::indexOf(std::string_view name) const {
    for (size_t i = 0; i < sceneDefs_.size(); ++i)
        if (sceneDefs_[i].name == name) return static_cast<int>(i);
    throw std::invalid_argument("no scene named '" + std::string(name) + "'");
}

void Runtime::requestLoad(int buildIndex, std::shared_ptr<AsyncOperation> operation) {
    if (buildIndex < 0 || buildIndex >= sceneCount())
        throw std::invalid_argument("no scene with build index " + std::to_string(buildIndex));
    // There is one slot: a later request replaces the earlier one, whose operation then advances
    // no further.
    pendingLoad_ = {buildIndex, std::move(operation)};
}

void Runtime::loadScene(std::string_view name) { requestLoad(indexOf(name), nullptr); }

void Runtime::loadScene(int buildIndex) { requestLoad(buildIndex, nullptr); }

std::shared_ptr<AsyncOperation> Runtime::loadSceneAsync(std::string_view name) {
    auto operation = std::make_shared<AsyncOperation>();
    requestLoad(indexOf(name), operation);
    return operation;
}

void Runtime::loadSceneNow(std::string_view name) { switchTo(indexOf(name)); }

void Runtime::dontDestroyOnLoad(GameObject& root) {
    if (root.parent()) return;  // only roots can be kept
    if (std::find(kept_.begin(), kept_.end(), &root) == kept_.end()) kept_.push_back(&root);
}

void Runtime::advanceLoad() {
    if (pendingLoad_.buildIndex < 0) return;
    const std::shared_ptr<AsyncOperation> operation = pendingLoad_.operation;
    if (operation) {
        operation->progress = std::min(kActivationPoint, operation->progress + kLoadProgressPerFrame);
        if (operation->progress < kActivationPoint || !operation->allowSceneActivation) return;
    }
    const int index = pendingLoad_.buildIndex;
    // Cleared before the switch, so a load requested by the new scene's builder or awake callbacks
    // survives for a later frame.
    pendingLoad_ = {};
    switchTo(index);
    if (operation) {
        operation->progress = 1;
        operation->isDone = true;
    }
}

void Runtime::switchTo(int buildIndex) {
    commitStore();
    auto next = std::make_unique<Scene>(*this, sceneDefs_[static_cast<size_t>(buildIndex)].name, buildIndex);
    if (scene_) {
        // kept_ holds bare pointers that may outlast their objects, so each address is matched
        // against the current roots before isDestroyed() reads through it.
        std::erase_if(kept_, [&](GameObject* o) {
            bool alive = false;
            for (auto& root : scene_->roots()) alive = alive || root.get() == o;
            return !alive || o->isDestroyed();
        });
        // Adoption has to come before unload, which tears down every root still in the old scene.
        for (GameObject* root : kept_) next->adoptRoot(*scene_, *root);
        scene_->unload();
    }
    scene_ = std::move(next);
    sceneDefs_[static_cast<size_t>(buildIndex)].builder(*scene_);
    // Kept roots pass through here too, but their components' awoken and enabled flags stop awake
    // and onEnable from running twice.
    scene_->goLive();
    for (size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->sceneLoaded(*scene_);
}

void Runtime::setStore(std::unique_ptr<SettingsStore> store) {
    commitStore();
    store_ = std::move(store);
}

void Runtime::commitStore() {
    if (!store_) return;
    // Every commit restarts the pacing interval, explicit ones included: with 1 ms frames,
    // RealTime commits about every 17th frame.
    lastCommit_ = std::chrono::steady_clock::now();
    store_->commit();
}

void Runtime::commitAtFrameEnd() {
    if (commitPacing_ == CommitPacing::RealTime && std::chrono::steady_clock::now() - lastCommit_ < kRealTimeFrame)
        return;
    commitStore();
}

void Runtime::runPhase(FramePhase phase) {
    // By index: a service may be made during another one's turn (a click's first sound or tween).
    const std::vector<Service*>& services = phaseServices_[static_cast<size_t>(phase)];
    for (size_t i = 0; i < services.size(); ++i) services[i]->runPhase();
}

void Runtime::tick(double realDeltaSeconds) {
    if (frameClock_) realDeltaSeconds = frameClock_->frameStarts(realDeltaSeconds);
    ++frameCount_;
    realDeltaSeconds = std::max(0.0, realDeltaSeconds);
    realtime_ += realDeltaSeconds;
    // Only realtime_ takes a stall in full: after 2 s at scale 1, game time moves 1/3 s, which
    // gives 16 fixed steps and carries about 0.013 s over.
    unscaledDeltaTime_ = std::min(realDeltaSeconds, kMaximumDeltaTime);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    // time_ is still the previous frame's until the fixed steps are done, hence the second
    // setClock before routines resume.
    routines_.setClock(frameCount_, time_, realtime_);
    runPhase(FramePhase::Input);
    runPhase(FramePhase::Network);

    // Scaled time accumulates; fixed steps take it in 0.02 s slices and none run while it stands.
    fixedAccumulator_ += deltaTime_;
    // The small tolerance keeps rounding from delaying a step that is due. The scale is tested
    // before each step, so a step that pauses the game stops the rest, and their time stays in the
    // accumulator.
    while (timeScale_ > 0 && fixedAccumulator_ + 1e-9 >= kFixedDeltaTime) {
        fixedAccumulator_ -= kFixedDeltaTime;
        if (scene_) scene_->fixedUpdate();
        runPhase(FramePhase::Physics);
    }
    time_ += deltaTime_;
    routines_.setClock(frameCount_, time_, realtime_);

    if (scene_) scene_->update();
    routines_.resumeDue();
    if (scene_) scene_->lateUpdate();
    runPhase(FramePhase::LateUpdate);
    runPhase(FramePhase::Render);
    routines_.resumeEndOfFrame();
    if (scene_) scene_->flushDestroyed(time_);
    advanceLoad();
    commitAtFrameEnd();
    if (frameClock_) frameClock_->frameEnded();
}

}  // namespace engine
