#pragma once

#include "engine/core/Component.h"

namespace engine {

// The root of a UI tree. An overlay canvas draws over the world in logical pixels (it sits at the
// centre of the 720×1280 area); a world canvas draws with the world through the camera.
class Canvas : public Component {
public:
    enum class Mode { Overlay, World };

    explicit Canvas(Mode mode = Mode::Overlay, int sortingOrder = 0) : mode(mode), sortingOrder(sortingOrder) {}

    Mode mode;
    int sortingOrder;

    // The render system keeps the running canvases, so taps and frames need not search the scene.
    void onEnable() override;
    void onDisable() override;
};

// Fades a whole subtree and can make it ignore touches.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Clips the drawing of its children to its own rectangle (scroll views).
class RectMask : public Component {};

}  // namespace engine
