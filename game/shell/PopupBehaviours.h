#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Runtime;
class Button;
class Image;
class RectTransform;
class Text;
class UiElement;
}  // namespace engine

namespace game {

class NewPageController;

// Counts its popup in NewPageController::openPopupCount while the popup's object is active: from
// the moment it starts to show until it has hidden. Activation and deactivation come in pairs, so a
// popup shown twice counts once and the count returns to 0 when every popup is closed.
class OpenPopupReporter : public engine::Component {
protected:
    void onEnable() override;
    void onDisable() override;

private:
    // The controller it counted in, so that the closing goes to the same one.
    NewPageController* counted_ = nullptr;
    std::weak_ptr<const void> countedLife_;
};

// A pausing popup stops the game while it is open; a time scale that something else set (the
// boss-defeat slow motion) is left alone both ways.
void applyPauseRule(engine::Runtime& runtime, bool opening);

// On a pausing popup: however it closes (its own buttons, a page switch hiding it, its scene
// going away), the game runs again once it is gone.
class PausingPopup : public engine::Component {
protected:
    void onDisable() override;
};

// The close button of a page or of a popup; parent and grandParent are the UI elements on the
// button's parent and on its parent's parent.
class SelfHideScript : public engine::Component {
public:
    engine::UiElement* parent = nullptr;
    engine::UiElement* grandParent = nullptr;

    // Back to the raid page when a popup is open over it, else to the forge.
    void ClickSelfHide();
    // Hides the popup that holds the button's panel.
    void ClickPopupSelfHide();

protected:
    void awake() override;
};

// Marks a close button that only closes its popup; no behaviour.
class SelfHidePopupOnly : public engine::Component {};

// The roadmap button.
class RoadmapPopupScript : public engine::Component {
public:
    void checkScene(engine::SceneCheck& check) const override;

    engine::UiElement* popupRoadmap = nullptr;  // the scene sets it; the button opens the popup through Func

    void OnOffPopupRoadmap(bool on);

protected:
    void awake() override;
};

// A pooled popup that pays the current sword's clear reward each time it is taken from its pool,
// pops up and fades away. Its first child holds the canvas group that fades.
class LevelUpPopupScript : public engine::Component {
public:
    void checkScene(engine::SceneCheck& check) const override;

    engine::Text* txtAmount = nullptr;
    bool isFirstEnable = true;

    // The scale it rests at, and the one it pops up to when shown.
    static constexpr float kRestScale = 0.27f;
    static constexpr float kShownScale = 0.4f;

protected:
    void onEnable() override;
    void onDisable() override;
};

// A 5-second cool-down on a button: blockPanel covers it while imgFill runs down from full.
class SelfBtnCoolTimeScript : public engine::Component {
public:
    void checkScene(engine::SceneCheck& check) const override;

    engine::Image* imgFill = nullptr;
    engine::GameObject* blockPanel = nullptr;

    void StartCoSelfCooltime();

protected:
    void awake() override;
    void start() override;
};

// Deactivates its object term seconds (scaled time) after each activation.
class SeflDisable : public engine::Component {
public:
    float term = 0;

    void ExeDisable();

protected:
    void awake() override;
    void onEnable() override;
};

// Destroys its object selfdestruct_in seconds (scaled time) after its first frame; 0 keeps it.
class SelfDestruct : public engine::Component {
public:
    float selfdestruct_in = 4;

protected:
    void start() override;
};

// Puts its button back at its resting height on every click.
class UIButtonSetStartPosition : public engine::Component {
public:
    engine::Button* uibMySelf = nullptr;
    static constexpr float localPosY = -27;

protected:
    void start() override;
};

// Scrolls its content back to the top.
class ScrollRefresh : public engine::Component {
public:
    void checkScene(engine::SceneCheck& check) const override;

    engine::RectTransform* rtScroll = nullptr;

    void ScrollRefreshFunc();

protected:
    void awake() override;
};

}  // namespace game
