#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeKey.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

class SettingsStore;
class Runtime;

// The frame, in order: this comment is the one description of it. Each tick(realDelta):
//
//  1. Input        services of FramePhase::Input: the platform's touches, keys, text and wheel
//                  queued since the last frame go down the input chain (overlay, full-screen ad, UI,
//                  gestures; see engine/input/Input.h); long taps fire; the audio output is given the
//                  frame's instant, so a sound started in this frame starts at it.
//  2. Network      services of FramePhase::Network, pumped once: transfers advance without
//                  blocking, and a finished one only marks its awaited result (resumed in 4).
//  3. Fixed steps  0 to N steps of kFixedDeltaTime of scaled time, none while the time scale is 0,
//                  at most kMaximumDeltaTime of catch-up a frame. Each step runs the components'
//                  fixedUpdate, then the services of FramePhase::Physics, so forces applied in
//                  fixedUpdate act in the same step and contacts are reported after it.
//  4. Update       the components' start and update, then the routines due (seconds, next frame,
//                  awaited results) resume.
//  5. Late update  the components' lateUpdate, then the services of FramePhase::LateUpdate (tweens).
//  6. Render       services of FramePhase::Render: the RenderSystem draws its passes (world,
//                  overlay canvases by sorting order, then the overlay pass: drawers added with
//                  RenderSystem::addOverlay, by order) and presents. A headless screenshot draws
//                  the same passes outside the frame.
//  7. End of frame routines waiting for the end of the frame resume; destroyed objects get
//                  onDisable/onDestroy and go; a requested scene switch happens.
//  8. Store commit every store write of the frame is committed in one transaction; with
//                  CommitPacing::RealTime only once 1/60 s of wall time has passed since the last
//                  commit, the writes of the frames between going into the next one.
//
// Within one phase services run in the order they were first used: services whose order matters
// belong to different phases.
enum class FramePhase : uint8_t {
    None,  // holds shared state only, takes no part in the frame
    Input,
    Network,
    Physics,  // once per fixed step
    LateUpdate,
    Render,  // the last: kFramePhaseCount counts up to it
};
inline constexpr size_t kFramePhaseCount = static_cast<size_t>(FramePhase::Render) + 1;

// Engine-wide state with a part in the frame (tweens, physics, rendering, audio) or shared by the
// components of a game. One of each type per Runtime, made on first use; its phase, fixed when it
// is made, says where in the frame runPhase() is called.
class Service {
public:
    explicit Service(FramePhase phase = FramePhase::None) : phase_(phase) {}
    virtual ~Service() = default;
    FramePhase phase() const { return phase_; }
    // Its part of the frame: once per frame, once per fixed step in FramePhase::Physics.
    virtual void runPhase() {}
    virtual void sceneLoaded(Scene& /*scene*/) {}

private:
    const FramePhase phase_;
};

// Progress of an asynchronous scene load. With activation held back it stops at 0.9 and is not
// done until activation is allowed.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

using SceneBuilder = std::function<void(Scene&)>;

// When the end of a frame commits the store. A window commits every frame it shows, so that a
// kill loses at most the last frame the player saw. Headless play runs frames far faster than real
// time: it commits at a frame's end only when 1/60 s of wall time has passed since the last commit,
// so that a kill loses no more of the player's real time than in the window.
enum class CommitPacing : uint8_t { EveryFrame, RealTime };

// Stands between the owner's clock and the frame: a recording writes down each frame's real time as
// it was measured, a replay hands back the recorded one instead.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Before the frame starts (frameCount() is still the last frame's): the real time it runs with.
    virtual double frameStarts(double measuredSeconds) = 0;
    // After the frame, its store writes committed or not.
    virtual void frameEnded() {}
};

struct RuntimeOptions {
    uint64_t seed = 0x5eed;
    std::string applicationId = "com.hammeranvil.game";
    std::string version = "1.0.0";
};

// The frame loop (the frame is described above FramePhase): time, fixed steps, the active scene
// and its loading, routines and services. Whoever owns the Runtime supplies the clock by calling
// tick() with the real time since the last frame: the measured time in a window, a fixed step when
// headless.
class Runtime {
public:
    static constexpr double kFixedDeltaTime = 0.02;
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleepSetting = -2;

    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Scenes by name; the build index is the order of adding.
    void addScene(std::string name, SceneBuilder builder);
    int sceneCount() const { return static_cast<int>(sceneDefs_.size()); }
    const std::string& sceneName(int buildIndex) const { return sceneDefs_.at(static_cast<size_t>(buildIndex)).name; }
    // The switch happens at the end of the current frame.
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
    // Loads at once, outside the frame: for start-up and tests.
    void loadSceneNow(std::string_view name);
    Scene& scene() const { return *scene_; }
    bool hasScene() const { return scene_ != nullptr; }
    // Only root objects can be kept; they keep their children.
    void dontDestroyOnLoad(GameObject& root);

    void tick(double realDeltaSeconds);
    // Null for the owner's clock as it stands; the clock must outlive its use.
    void setFrameClock(FrameClock* clock) { frameClock_ = clock; }

    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const { return realtime_; }
    float deltaTime() const { return static_cast<float>(deltaTime_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
    float fixedDeltaTime() const { return static_cast<float>(kFixedDeltaTime); }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    uint64_t frameCount() const { return frameCount_; }

    Random& random() { return random_; }
    // For looks only (particles, shakes): kept apart so that effects never shift the game's rolls.
    Random& effectsRandom() { return effectsRandom_; }
    Log& log() { return log_; }
    RoutineScheduler& routines() { return routines_; }

    // The persistent store; its writes of a frame are committed together at the end of the frame.
    void setStore(std::unique_ptr<SettingsStore> store);
    SettingsStore& store() const { return *store_; }
    bool hasStore() const { return store_ != nullptr; }
    // Commits at once, whatever the pacing: at exit, at a scene switch, when the window loses focus.
    void commitStore();
    void setCommitPacing(CommitPacing pacing) { commitPacing_ = pacing; }
    static constexpr std::chrono::nanoseconds kRealTimeFrame{16'666'667};

    const std::string& applicationId() const { return options_.applicationId; }
    const std::string& version() const { return options_.version; }
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    int screenSleepTimeout() const { return screenSleepTimeout_; }
    void setScreenSleepTimeout(int timeout) { screenSleepTimeout_ = timeout; }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // Size of the screen in pixels, for touch positions and the camera.
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 size) { screenSize_ = size; }
    // Screen pixels at the bottom that the platform keeps for itself (an ad banner): the game is
    // laid out in the rest.
    float bottomInset() const { return bottomInset_; }
    void setBottomInset(float pixels) { bottomInset_ = pixels < 0 ? 0 : pixels; }

    template <class T>
    T& service() {
        auto it = services_.find(typeKey<T>());
        if (it != services_.end()) return static_cast<T&>(*it->second);
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        serviceOrder_.push_back(made.get());
        phaseServices_[static_cast<size_t>(made->phase())].push_back(made.get());
        services_.emplace(typeKey<T>(), std::move(made));
        return ref;
    }
    template <class T>
    T* findService() const {
        auto it = services_.find(typeKey<T>());
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    struct SceneDef {
        std::string name;
        SceneBuilder builder;
    };
    struct PendingLoad {
        int buildIndex = -1;
        std::shared_ptr<AsyncOperation> operation;
    };

    int indexOf(std::string_view name) const;
    void requestLoad(int buildIndex, std::shared_ptr<AsyncOperation> operation);
    void advanceLoad();
    void switchTo(int buildIndex);
    void runPhase(FramePhase phase);
    void commitAtFrameEnd();

    RuntimeOptions options_;
    Log log_;
    Random random_;
    Random effectsRandom_;
    // Declared before the scene: routine frames must outlive the components that own them.
    RoutineScheduler routines_;
    std::unordered_map<TypeKey, std::unique_ptr<Service>> services_;
    std::vector<Service*> serviceOrder_;
    std::array<std::vector<Service*>, kFramePhaseCount> phaseServices_;
    std::unique_ptr<SettingsStore> store_;
    CommitPacing commitPacing_ = CommitPacing::EveryFrame;
    std::chrono::steady_clock::time_point lastCommit_;
    std::vector<SceneDef> sceneDefs_;
    std::unique_ptr<Scene> scene_;
    std::vector<GameObject*> kept_;
    PendingLoad pendingLoad_;
    FrameClock* frameClock_ = nullptr;

    double time_ = 0, unscaledTime_ = 0, realtime_ = 0;
    double deltaTime_ = 0, unscaledDeltaTime_ = 0;
    double fixedAccumulator_ = 0;
    float timeScale_ = 1;
    uint64_t frameCount_ = 0;
    bool quitRequested_ = false;
    int screenSleepTimeout_ = kSystemSleepSetting;
    int targetFrameRate_ = -1;
    Vec2 screenSize_{720, 1280};
    float bottomInset_ = 0;
};

}  // namespace engine
