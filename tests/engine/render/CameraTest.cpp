#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

// The main camera is the tagged one, else the first in the scene's depth-first order, whatever
// order the cameras started in; cameras leave the look-up when they stop running.
TEST(CameraTest, MainIsTheTaggedRunningCameraElseTheFirstInSceneOrder) {
    Runtime runtime;
    runtime.addScene("S", [](Scene&) {});
    runtime.loadSceneNow("S");
    Scene& scene = runtime.scene();
    GameObject& first = scene.createObject("First");
    GameObject& second = scene.createObject("Second");
    GameObject& nested = scene.createObject("Nested", &second);
    Camera& late = nested.addComponent<Camera>();
    EXPECT_EQ(Camera::main(scene), &late);
    Camera& early = first.addComponent<Camera>();
    EXPECT_EQ(Camera::main(scene), &early);

    nested.setTag("MainCamera");
    EXPECT_EQ(Camera::main(scene), &late);
    second.setActive(false);
    EXPECT_EQ(Camera::main(scene), &early);
    first.setActive(false);
    EXPECT_EQ(Camera::main(scene), nullptr);
    second.setActive(true);
    EXPECT_EQ(Camera::main(scene), &late);
}

}  // namespace
}  // namespace engine
