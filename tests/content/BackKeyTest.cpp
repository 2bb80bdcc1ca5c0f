#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/GameSounds.h"
#include "content/Scenes.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiEventSystem.h"

namespace {

// A scene of the game as it is built, past the tutorial, on the in-memory store.
struct Game {
    engine::Runtime runtime{engine::RuntimeOptions{.seed = 3}};

    explicit Game(const std::string& scene = "Main") {
        runtime.setStore(std::make_unique<engine::MemoryStore>());
        runtime.store().setInt("__isSkipTutorial_1206", 1);
        runtime.service<engine::UiEventSystem>();
        content::addGameSounds(runtime.service<engine::AudioSystem>().sounds());
        content::registerScenes(runtime);
        runtime.loadSceneNow(scene);
        seconds(0.5);
    }
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) runtime.tick(1.0 / 60);
    }
    void call(const std::string& operation, engine::OperationArgs args = {}) {
        runtime.service<engine::Operations>().call(operation, args);
        seconds(0.5);
    }
    // The back key as the window hands it on, and the time for what it starts to settle.
    void back(int keycode = SDLK_ESCAPE) {
        runtime.service<engine::Input>().key(keycode);
        seconds(0.5);
    }
    bool shows(const std::string& name) const {
        const engine::GameObject* object = runtime.scene().findIncludingInactive(name);
        return object && object->activeInHierarchy();
    }
    engine::GameObject& object(const std::string& name) const {
        engine::GameObject* found = runtime.scene().findIncludingInactive(name);
        if (!found) throw std::runtime_error("no " + name);
        return *found;
    }
};

// Escape and a phone's back key close the topmost page or popup, one a press, as their close
// controls would; with nothing open they ask before quitting, and the question pauses the game.
TEST(BackKeyTest, ClosesTheTopmostPopupThenThePageThenAsksBeforeQuitting) {
    Game game;
    game.call("Func.ChangePage", {2});  // the sword book
    game.call("Func.BookDetailPopupOnOff", {true});
    ASSERT_TRUE(game.shows("Popup 4 Sword Book Detail"));

    game.back();
    EXPECT_FALSE(game.shows("Popup 4 Sword Book Detail"));
    EXPECT_TRUE(game.shows("Page Sword Book"));
    game.back(SDLK_AC_BACK);
    EXPECT_FALSE(game.shows("Page Sword Book"));
    EXPECT_FALSE(game.shows("Popup Quit Ask"));

    game.back();
    EXPECT_TRUE(game.shows("Popup Quit Ask"));
    EXPECT_EQ(game.runtime.timeScale(), 0);
    EXPECT_FALSE(game.runtime.quitRequested());
    game.back();  // the question's cancel
    EXPECT_FALSE(game.shows("Popup Quit Ask"));
    EXPECT_EQ(game.runtime.timeScale(), 1);
    EXPECT_FALSE(game.runtime.quitRequested());

    game.back();
    ASSERT_TRUE(game.object("Quit Confirm").getComponent<engine::Button>()->simulateClick());
    EXPECT_TRUE(game.runtime.quitRequested());
}

// A popup that must run its course (the restart countdown after a cloud save) has nothing the back
// key may press: the key does nothing, and asks nothing either.
TEST(BackKeyTest, DoesNothingWhileTheTopmostPopupHasNoWayBack) {
    Game game;
    game.object("descRestartPopup").getComponent<engine::UiElement>()->show(true);
    game.back();
    EXPECT_TRUE(game.shows("descRestartPopup"));
    EXPECT_FALSE(game.shows("Popup Quit Ask"));
}

// Typing in a field, Escape cancels the edit and closes nothing; a video on screen is closed by the
// back key as by its close control, unpaid, and the game behind it stays as it was.
TEST(BackKeyTest, AFocusedFieldAndAVideoTakeTheKeyFirst) {
    Game game;
    game.call("Func.ChangePage", {5});
    game.call("DataSaveAndLoad.FinalLoadPopup", {true});
    auto* field = game.object("input").getComponent<engine::InputField>();
    ASSERT_TRUE(game.runtime.service<engine::UiEventSystem>().simulateClick(*field));
    game.runtime.service<engine::Input>().text("abc");
    game.seconds(0.1);
    ASSERT_TRUE(field->isFocused());
    game.back();
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(game.shows("finalLoadPopup"));
    game.back();
    EXPECT_FALSE(game.shows("finalLoadPopup"));
    game.back();
    EXPECT_FALSE(game.shows("Page Option"));

    auto& network = dynamic_cast<engine::SimulatedAdNetwork&>(game.runtime.service<engine::Ads>().network());
    auto video = network.createRewardedAd("unit/back-key");
    video->loadAd({});
    game.seconds(2);
    video->show();
    game.seconds(0.5);
    ASSERT_TRUE(network.isShowingVideo());
    game.back();
    EXPECT_FALSE(network.isShowingVideo());
    EXPECT_FALSE(game.shows("Popup Quit Ask"));
}

// The title page asks too, in the same popup, once the version check's notice is closed; and so
// does the developers' effects preview.
TEST(BackKeyTest, TheTitlePageAndTheEffectsPreviewAskToo) {
    Game game("Intro");
    game.object("NetwordErrorPopup").setActive(true);
    game.back();
    EXPECT_FALSE(game.shows("NetwordErrorPopup"));
    EXPECT_FALSE(game.shows("Popup Quit Ask"));
    game.back();
    EXPECT_TRUE(game.shows("Popup Quit Ask"));

    Game preview("EffectsPreview");
    preview.back();
    EXPECT_TRUE(preview.shows("Popup Quit Ask"));
}

}  // namespace
