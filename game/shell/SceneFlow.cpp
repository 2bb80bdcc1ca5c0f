/*
 * Carries the game from the intro through a loading scene to the next one. ClickIntroPage leads to
 * LoadScene, which leaves the target's name in GameShared and opens the loading scene. There,
 * loading starts the target in the background, holds its activation back and lets it in after the
 * closing fade. With isFake the bar follows a set time; otherwise LoadingProgress turns the real
 * progress into the fill.
 */
#include "game/shell/SceneFlow.h"

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneCheck.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSoundPlayer.h"
#include "game/GameShared.h"
#include "game/data/DataManager.h"

namespace game {

namespace {
constexpr const char* kLoadingScene = "LoadingScene";
constexpr std::string_view kChangeSceneSound = "ChangeScene";
}  // namespace

void SceneManagerScript::awake() {
    runtime().service<engine::Operations>().add<>(*this, "SceneManagerScript.ClickIntroPage",
                                                  [this] { ClickIntroPage(); });
}

void SceneManagerScript::checkScene(engine::SceneCheck& check) const {
    engine::requireSound(check, *this, kChangeSceneSound);
}

void SceneManagerScript::ClickIntroPage() {
    if (touchPanel && !touchPanel->interactable()) return;  // the fade has begun
    // The intro scene has no DataManager, so the option is read from the store directly.
    if (runtime().store().getInt("__isOnEffectSound", 1) != 0)
        runtime().service<engine::UiSoundPlayer>().play(kChangeSceneSound);
    startRoutine(transition());
}

engine::Routine SceneManagerScript::transition() {
    // Disabled before the wait, so a second click in that half second is turned away and starts no
    // second transition.
    if (touchPanel) touchPanel->setInteractable(false);
    co_await engine::waitSeconds(0.5);
    if (!blackFadePanel) {
        LoadingSceneManager::LoadScene(runtime(), "Main");
        co_return;
    }
    blackFadePanel->gameObject().setActive(true);
    runtime().service<engine::TweenManager>().fade(*blackFadePanel, 1, 1).onComplete([this] {
        LoadingSceneManager::LoadScene(runtime(), "Main");
    });
}

void LoadingSceneManager::LoadScene(engine::Runtime& runtime, std::string sceneName) {
    // Stored before the scene changes, because loading reads it from the new scene.
    runtime.service<GameShared>().nextScene = std::move(sceneName);
    runtime.loadScene(kLoadingScene);
}

void LoadingSceneManager::start() { startRoutine(loading()); }

void LoadingSceneManager::setFill(float fill) {
    progressValue = fill;
    if (progressBar) progressBar->setFillAmount(fill);
}

void LoadingSceneManager::fadeOutThenActivate(std::shared_ptr<engine::AsyncOperation> operation) {
    // The lambda shares ownership of the operation, which therefore lasts until the fade ends even
    // if loading has already returned.
    auto allow = [operation] { operation->allowSceneActivation = true; };
    if (!blackBack) return allow();
    blackBack->gameObject().setActive(true);
    runtime().service<engine::TweenManager>().fade(*blackBack, 1, 1).onComplete(allow);
}

engine::Routine LoadingSceneManager::loading() {
    co_await engine::nextFrame();
    std::string next = runtime().service<GameShared>().nextScene;
    if (next.empty()) next = "Main";
    std::shared_ptr<engine::AsyncOperation> operation = runtime().loadSceneAsync(next);
    // Until this is true again the target can't take over, so the bar and the fade have time to
    // finish.
    operation->allowSceneActivation = false;
    auto& tweens = runtime().service<engine::TweenManager>();

    if (isFake) {
        if (progressBar)
            tweens
                .tweenFloat(
                    progressBar->gameObject(), [this] { return progressValue; }, [this](float f) { setFill(f); }, 1,
                    fakeSec)
                .setEase(engine::Ease::InCubic);
        // The sword has the bar's duration and ease, so both arrive together, and its arrival
        // starts the closing fade.
        if (progressSword)
            tweens.localMoveX(progressSword->gameObject(), 295, fakeSec)
                .setEase(engine::Ease::InCubic)
                .onComplete([this, operation] { fadeOutThenActivate(operation); });
        else
            fadeOutThenActivate(operation);
        co_return;
    }

    LoadingProgress progress{.fill = progressValue};
    bool fading = false;
    while (!operation->isDone) {
        setFill(progress.step(runtime().deltaTime(), operation->progress));
        // The exact comparison works because step returns the target itself once its share reaches
        // 1. The flag keeps later frames from starting a second fade.
        if (progressValue == 1 && !fading) {
            fading = true;
            fadeOutThenActivate(operation);
        }
        co_await engine::nextFrame();
    }
}

// Moves the fill towards the target by a share that grows with t. From t 0 and fill 0 with
// progress 0.5, a step of 0.2 seconds gives 0.1, and a second one gives 0.1 + 0.4 * 0.4 = 0.26.
float LoadingProgress::step(float deltaSeconds, float loadProgress) {
    t += deltaSeconds;
    const float share = static_cast<float>(std::clamp(t, 0.0, 1.0));
    const float target = loadProgress >= 0.9f ? 1.0f : loadProgress;
    fill = share >= 1 ? target : fill + (target - fill) * share;  // exactly the target at the end
    // Having caught up with an unfinished load, the share starts again from 0, so the next rise
    // begins gently.
    if (target < 1 && fill >= loadProgress) t = 0;
    return fill;
}

void DontDistroyScript::awake() { runtime().dontDestroyOnLoad(gameObject()); }

void GameManagerScript::awake() {
    scene().registerInstance(*this);
    runtime().service<engine::Operations>().add<>(*this, "GameManagerScript.DataAllReset", [this] { DataAllReset(); });
}

void GameManagerScript::DataAllReset() {
    // This clears the options too: until it is written again, the effect sound setting reads as
    // its default of 1 in ClickIntroPage.
    runtime().store().deleteAll();
    runtime().log().info("all saved data deleted");
}

}  // namespace game
