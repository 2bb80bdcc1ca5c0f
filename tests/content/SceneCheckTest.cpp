#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/GameSounds.h"
#include "content/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneCheck.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiEventSystem.h"

namespace {

// A runtime set up as the game sets up its own, with the in-memory store.
struct GameRuntime {
    engine::Runtime runtime{engine::RuntimeOptions{.seed = 7}};
    GameRuntime() {
        runtime.setStore(std::make_unique<engine::MemoryStore>());
        runtime.service<engine::UiEventSystem>();
        content::addGameSounds(runtime.service<engine::AudioSystem>().sounds());
        content::registerScenes(runtime);
    }
};

// Components register their operations when they are created, that is when their object is
// first active: a panel's buttons reach their operations once the panel shows.
void showEverything(engine::GameObject& object) {
    object.setActive(true);
    for (size_t i = 0; i < object.childCount(); ++i) showEverything(*object.child(i));
}

// Builds the scene as a player first meets it (created, then its first frame), shows every part of
// it once and asks each of its components what it lacks.
std::vector<std::string> problemsOf(const std::string& sceneName) {
    GameRuntime game;
    game.runtime.loadSceneNow(sceneName);
    game.runtime.tick(1.0 / 60);
    EXPECT_EQ(game.runtime.scene().name(), sceneName) << "the scene left before it could be checked";
    std::vector<engine::GameObject*> roots;
    for (const auto& root : game.runtime.scene().roots()) roots.push_back(root.get());
    for (engine::GameObject* root : roots) showEverything(*root);
    engine::SceneCheck check(game.runtime);
    check.checkAll(game.runtime.scene());
    return check.problems();
}

TEST(SceneCheckTest, EveryRegisteredSceneHasWhatItsComponentsNeed) {
    GameRuntime registry;
    ASSERT_GE(registry.runtime.sceneCount(), 3);
    for (int i = 0; i < registry.runtime.sceneCount(); ++i) {
        const std::string name = registry.runtime.sceneName(i);
        EXPECT_THAT(problemsOf(name), ::testing::IsEmpty()) << "scene " << name;
    }
}

}  // namespace
