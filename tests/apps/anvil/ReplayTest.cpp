#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "apps/anvil/HeadlessDriver.h"
#include "apps/anvil/Replay.h"
#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {

anvil::Options mainScene() {
    anvil::Options options;
    options.headless = true;
    options.memoryStore = true;
    options.seeded = true;
    options.seed = 7;
    options.startScene = "Main";
    options.screen = engine::Vec2{720, 1280};
    return options;
}

// Two fields over the main scene; the first one's end of edit writes gems and then fails while
// `armed`, as a fault in what a click sets off would.
void addFields(anvil::Game& game, const bool& armed) {
    engine::Scene& scene = game.runtime().scene();
    engine::GameObject& canvas = scene.createObject("Test Canvas");
    canvas.addComponent<engine::RectTransform>(engine::Vec2{720, 1280});
    canvas.transform().setLocalPosition({360, 640, 0});
    canvas.addComponent<engine::Canvas>().sortingOrder = 100;
    for (const char* name : {"Faulty", "Other"}) {
        engine::GameObject& box = scene.createObject(name, &canvas);
        box.addComponent<engine::RectTransform>(engine::Vec2{400, 60});
        box.transform().setLocalPosition({0, name[0] == 'F' ? 100.f : -100.f, 0});
        box.addComponent<engine::Image>();
        auto& field = box.addComponent<engine::InputField>();
        engine::GameObject& text = scene.createObject("Text", &box);
        text.addComponent<engine::RectTransform>(engine::Vec2{380, 60});
        field.textComponent = &text.addComponent<engine::Text>();
        if (name[0] != 'F') continue;
        field.onEndEdit.add([&game, &armed](const std::string&) {
            if (!armed) return;
            game.runtime().store().setString("__gem", "7");
            throw std::runtime_error("the edit's end failed");
        });
    }
}

struct Disarm {
    bool& armed;
    ~Disarm() { armed = false; }
};

struct ReplayTest : ::testing::Test {
    // One a test: CTest runs them side by side.
    std::filesystem::path record =
        std::filesystem::path(::testing::TempDir()) /
        (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".anvilreplay");
    bool armed = true;

    void TearDown() override { std::filesystem::remove(record); }

    // Records the script; the driver's exit status.
    int recordScript(const std::string& script) {
        anvil::Options options = mainScene();
        options.record = record.string();
        anvil::Game game(options);
        game.runtime().setScreenSize(*options.screen);
        game.start();
        addFields(game, armed);
        std::ostringstream out, errors;
        std::istringstream in(script);
        const int status = anvil::HeadlessDriver(game, out).run(in, errors);
        EXPECT_TRUE(game.finalSave());
        armed = false;  // before the scene's teardown, which ends the edit
        return status;
    }

    // Replays the record as `anvil --replay` does; throws ReplayMismatch at a difference.
    uint64_t replay() {
        anvil::ReplayPlayer player(record.string());
        const anvil::Options options = player.optionsFor(mainScene());
        anvil::Game game(options, &player.header().store);
        game.runtime().setScreenSize(*options.screen);
        player.attach(game.runtime(), anvil::recordedCommands(game));
        game.start();
        armed = true;
        addFields(game, armed);
        const Disarm disarm{armed};  // before the scene's teardown, whatever the replay found
        while (!player.done({})) game.runtime().tick(anvil::HeadlessDriver::kFrame);
        player.finish();
        player.detach();
        return player.digestsChecked();
    }
};

TEST_F(ReplayTest, AClickThatFailsOnItsWayIsRecordedWithItsFailureAndReplaysTheSame) {
    // The click on Other ends Faulty's edit, which writes gems and fails: the type fails, and
    // what the click did has reached the game.
    EXPECT_EQ(recordScript("type Faulty \"boom\"\ntype Other \"x\"\n"), 2);
    std::ifstream in(record);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_NE(content.str().find(R"("command":[["type",false],["Other",false],["",true]],"f":)"), std::string::npos);
    EXPECT_NE(content.str().find(R"("fails":"the edit's end failed")"), std::string::npos);
    EXPECT_GT(replay(), 0u);
}

TEST_F(ReplayTest, ACommandRefusedBeforeItActsLeavesNoTrace) {
    EXPECT_EQ(recordScript("type Faulty \"ab\"\ntype \"Test Canvas\" \"x\"\n"), 2);
    std::ifstream in(record);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str().find("Test Canvas"), std::string::npos);
    EXPECT_EQ(content.str().find("fails"), std::string::npos);
    EXPECT_GT(replay(), 0u);
}

}  // namespace
