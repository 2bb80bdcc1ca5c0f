#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
class Runtime;
struct AsyncOperation;
}  // namespace engine

namespace game {

// The title page: one tap fades to black and goes to the game through the loading scene.
class SceneManagerScript : public engine::Component {
public:
    // Both optional: without them the tap goes straight on, without the fade.
    engine::Button* touchPanel = nullptr;
    engine::Image* blackFadePanel = nullptr;

    void checkScene(engine::SceneCheck& check) const override;

    void ClickIntroPage();

protected:
    void awake() override;

private:
    engine::Routine transition();
};

// The bar of a real load: each frame it closes in on the reported progress by a share that grows
// with the time since it last caught up, and once the load has reached 0.9 it runs on to exactly 1.
struct LoadingProgress {
    float fill = 0;
    double t = 0;

    // Returns the new fill.
    float step(float deltaSeconds, float loadProgress);
};

// The loading screen: loads the next scene in the background with a progress bar.
class LoadingSceneManager : public engine::Component {
public:
    bool isFake = false;
    float fakeSec = 2;
    // All three optional: a loading screen may show no progress and cut without a fade.
    engine::Image* progressBar = nullptr;
    engine::Image* progressSword = nullptr;
    engine::Image* blackBack = nullptr;
    float progressValue = 0;

    // Goes to sceneName through the loading scene; needs no instance.
    static void LoadScene(engine::Runtime& runtime, std::string sceneName);

protected:
    void start() override;

private:
    engine::Routine loading();
    void setFill(float fill);
    void fadeOutThenActivate(std::shared_ptr<engine::AsyncOperation> operation);
};

// Marks its object as kept across every later scene load.
class DontDistroyScript : public engine::Component {
protected:
    void awake() override;
};

// Developer utilities of the main scene.
class GameManagerScript : public engine::Component {
public:
    // Deletes every saved key; unlike the cloud wipe it does not restart.
    void DataAllReset();

protected:
    void awake() override;
};

}  // namespace game
