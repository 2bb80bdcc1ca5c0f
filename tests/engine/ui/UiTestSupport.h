#pragma once

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/ui/UiEventSystem.h"

namespace engine::test {

// A live scene with an overlay canvas over the whole 720×1280 screen (one logical pixel per
// screen pixel, origin bottom left), driven frame by frame with touches through Input.
class UiFixture : public ::testing::Test {
public:
    UiFixture() {
        runtime.addScene("Ui", [](Scene&) {});
        runtime.loadSceneNow("Ui");
        canvas = &element("Canvas", nullptr, {720, 1280}, {360, 640});
        canvas->addComponent<Canvas>();
        runtime.service<UiEventSystem>();
    }

    // A UI element whose pivot (its centre) sits at `position` in its parent's space.
    GameObject& element(const char* name, GameObject* parent, Vec2 size, Vec2 position = {}) {
        GameObject& object = runtime.scene().createObject(name, parent);
        object.addComponent<RectTransform>(size);
        object.transform().setLocalPosition({position.x, position.y, 0});
        return object;
    }
    // Canvas space is screen space shifted to the canvas centre.
    static Vec2 onScreen(Vec2 canvasPoint) { return {canvasPoint.x + 360, canvasPoint.y + 640}; }

    void frames(int count = 1) {
        for (int i = 0; i < count; ++i) runtime.tick(1.0 / 60);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
    void touch(TouchPhase phase, Vec2 canvasPoint) {
        runtime.service<Input>().touch(kMouseTouchId, phase, onScreen(canvasPoint));
        frames();
    }
    void tap(Vec2 canvasPoint) {
        touch(TouchPhase::Down, canvasPoint);
        touch(TouchPhase::Up, canvasPoint);
    }

    Runtime runtime;
    GameObject* canvas = nullptr;
};

}  // namespace engine::test
