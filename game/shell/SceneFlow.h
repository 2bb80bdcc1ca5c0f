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

}  // namespace game
