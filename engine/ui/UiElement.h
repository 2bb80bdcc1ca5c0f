#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class CanvasGroup;

// A page or popup shown and hidden by name. Its object is active while shown and inactive once
// hidden. Animated, it fades (the alpha of the canvas group on its object, which it owns) and
// scales in or out over a short time of real time, so it also runs while the game is paused;
// touches pass through it while it hides. onShown and onHidden fire once per show and hide, when
// the animation ends (at once when instant). Showing what is shown, or hiding what is hidden,
// does nothing; a show while hiding, or a hide while showing, turns back from where it is.
class UiElement : public Component {
public:
    static constexpr std::string_view kDefaultCategory = "Uncategorized";

    explicit UiElement(std::string elementName, std::string category = std::string(kDefaultCategory))
        : elementName_(std::move(elementName)), category_(std::move(category)) {}

    const std::string& elementName() const { return elementName_; }
    const std::string& category() const { return category_; }
    // Shown, or on its way there.
    bool isVisible() const;

    void show(bool instant = false);
    void hide(bool instant = false);

    float duration = 0.2f;
    float hiddenScale = 0.85f;  // of its resting scale, where the animation starts and ends
    UiEvent<> onShown;
    UiEvent<> onHidden;

    void checkScene(SceneCheck& check) const override;

private:
    enum class Motion { None, Showing, Hiding };

    void run(Motion motion, bool instant);
    void apply(float visibility);
    void finish();
    CanvasGroup& group();

    std::string elementName_;
    std::string category_;
    Motion motion_ = Motion::None;
    float visibility_ = 1;  // 0 hidden … 1 shown
    Vec3 restScale_ = Vec3::one();
    TweenRef tween_;
};

struct UiElementError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Shows and hides the named elements of the active scene, hidden ones included.
class UiElements : public Service {
public:
    explicit UiElements(Runtime& runtime) : runtime_(runtime) {}

    // Every element of that name and category; throws UiElementError when there is none.
    std::vector<UiElement*> find(std::string_view name, std::string_view category = UiElement::kDefaultCategory) const;
    void show(std::string_view name, std::string_view category = UiElement::kDefaultCategory, bool instant = false);
    void hide(std::string_view name, std::string_view category = UiElement::kDefaultCategory, bool instant = false);

private:
    Runtime& runtime_;
};

}  // namespace engine
