#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Gestures.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class CanvasGroup;

class GameObject;
class Image;
class UiEventSystem;

// One touch as the UI event system hands it to a widget.
struct PointerEvent {
    TouchId id = 0;
    Vec2 screen;  // screen pixels, origin bottom left
    Vec2 device;  // device pixels, origin top left
    Vec2 delta;   // device pixels moved since the touch's previous event
    double time = 0;
};

// Takes the drags of touches that start on its object or below it (sliders, scroll views).
class DragHandler {
public:
    virtual ~DragHandler() = default;

protected:
    friend class UiEventSystem;
    virtual void beginDrag(const PointerEvent&) {}
    virtual void drag(const PointerEvent& event) = 0;
    virtual void endDrag(const PointerEvent&) {}
};

// A widget a touch can press. Not interactable (itself, or under a canvas group that is not) it
// ignores touches, still blocking them, and reads as disabled: its target image greyed and
// dimmed, and its labels and pictures dimmed with it.
class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    // Interactable, active and enabled, and under no canvas group that forbids it or that lets
    // touches through; only the first two change its look.
    bool isInteractable() const;
    bool isPressed() const { return pressed_; }

    // Down, up and click as a tap on it would give them; ignored when not interactable.
    bool simulateClick();

    // The image that shows the pressed and disabled looks; the image on the same object by default.
    Image* targetGraphic = nullptr;
    // Off for a widget whose own look says what not being pressable means (a chosen option).
    bool greysWhenDisabled = true;
    // Played on a click by the widgets that click (buttons, toggles); empty for silence.
    std::string clickSound = "click";

    void checkScene(SceneCheck& check) const override;

protected:
    friend class UiEventSystem;
    virtual void pointerDown(const PointerEvent& event);
    virtual void pointerUp(const PointerEvent& event);
    virtual void pointerClick(const PointerEvent&) {}
    // The selected widget is the one last pressed; it is offered typed text and keys, and returns
    // true for what it takes (the rest goes on down the input chain).
    virtual void select() {}
    virtual void deselect() {}
    virtual bool textInput(const std::string&) { return false; }
    virtual bool keyInput(int /*sdlKeycode*/) { return false; }

    void awake() override;
    void update() override;
    void onDisable() override;
    void playClickSound();

private:
    // An ancestor (this object included) as the canvas-group look-up saw it.
    struct Ancestor {
        const GameObject* object;
        std::weak_ptr<const void> life;
        size_t componentCount;
    };

    // Interactable itself and under no canvas group that forbids it, active or not.
    bool allowsInteraction() const;
    void refreshLook();
    // Dims or restores what the widget draws besides its target image, down to any widget below it.
    void dimContents(GameObject& object, bool dimmed);
    const std::vector<const CanvasGroup*>& ancestorGroups() const;

    bool interactable_ = true;
    bool pressed_ = false;
    bool showsDisabled_ = false;
    // The canvas groups above are found again only when the chain of ancestors or their components
    // change (components are only ever added); their flags are read live.
    mutable std::vector<Ancestor> ancestors_;
    mutable std::vector<const CanvasGroup*> groups_;
};

class Button : public Selectable {
public:
    UiEvent<> onClick;
    UiEvent<> onPress;
    UiEvent<> onRelease;

    void checkScene(SceneCheck& check) const override;

protected:
    void pointerDown(const PointerEvent& event) override;
    void pointerUp(const PointerEvent& event) override;
    void pointerClick(const PointerEvent& event) override;
};

// A check box: a click flips it; the checkmark object is shown exactly while it is on.
class Toggle : public Selectable {
public:
    bool isOn() const { return isOn_; }
    // Tells onValueChanged when the state changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    GameObject* checkmark = nullptr;
    UiEvent<bool> onValueChanged;

    void checkScene(SceneCheck& check) const override;

protected:
    void pointerClick(const PointerEvent& event) override;
    void start() override;

private:
    bool isOn_ = false;
};

}  // namespace engine
