#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "apps/anvil/HeadlessDriver.h"
#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/shell/VersionChecker.h"

namespace {

using nlohmann::json;

anvil::Options memoryGame() {
    anvil::Options options;
    options.headless = true;
    options.memoryStore = true;
    options.seeded = true;
    return options;
}

// The position is local to the parent: the canvas is placed on the screen, the fields and rows
// relative to the canvas.
engine::GameObject& element(engine::Scene& scene, const char* name, engine::GameObject* parent, engine::Vec2 size,
                            engine::Vec2 position = {}) {
    engine::GameObject& object = scene.createObject(name, parent);
    object.addComponent<engine::RectTransform>(size);
    object.transform().setLocalPosition({position.x, position.y, 0});
    return object;
}

// A form no game scene has yet: a key field of five characters, a locked field, and two rows
// whose buttons share a name.
struct DriverTest : ::testing::Test {
    // Before the game: its teardown ends the edit.
    std::vector<std::string> changes, ended;  // of the key field
    std::vector<int> clicked;
    anvil::Game game{memoryGame()};
    std::ostringstream out, errors;
    anvil::HeadlessDriver driver{game, out};

    DriverTest() {
        game.runtime().setScreenSize({720, 1280});
        game.runtime().addScene("Form", [this](engine::Scene& scene) {
            engine::GameObject& canvas = element(scene, "Canvas", nullptr, {720, 1280}, {360, 640});
            canvas.addComponent<engine::Canvas>();
            auto field = [&](const char* name, engine::Vec2 at) -> engine::InputField& {
                engine::GameObject& box = element(scene, name, &canvas, {400, 60}, at);
                box.addComponent<engine::Image>();
                auto& input = box.addComponent<engine::InputField>();
                input.textComponent = &element(scene, "Text", &box, {380, 60}).addComponent<engine::Text>();
                return input;
            };
            engine::InputField& key = field("Key", {0, 300});
            key.characterLimit = 5;
            key.onValueChanged.add([this](const std::string& text) { changes.push_back(text); });
            key.onEndEdit.add([this](const std::string& text) {
                ended.push_back(text);
                if (text == "go") game.runtime().loadScene("Form");  // as a restore restarts the game
            });
            field("Locked", {0, 200}).setInteractable(false);
            for (int row = 1; row <= 2; ++row) {
                engine::GameObject& line = element(scene, row == 1 ? "Row 1" : "Row 2", &canvas, {720, 100}, {0, -100.f * row});
                engine::GameObject& buy = element(scene, "Buy", &line, {200, 80});
                buy.addComponent<engine::Image>();
                buy.addComponent<engine::Button>().onClick.add([this, row] { clicked.push_back(row); });
            }
        });
        game.runtime().loadSceneNow("Form");
    }

    // The answers, one JSON object a line.
    std::vector<json> run(const std::string& script) {
        // Nothing empties out between runs, so a second run in one test would also return the
        // answers of the first.
        std::istringstream in(script);
        status = driver.run(in, errors);
        std::vector<json> answers;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line));
        return answers;
    }
    // Starts at a value no test expects, so a check made before run has set it fails.
    int status = -1;
};

TEST_F(DriverTest, TypeFocusesTheFieldAndTypesOneCharacterAtATime) {
    // Six syllables go in and the limit is five, so the last is dropped. The limit counts
    // characters, not bytes: each syllable takes three bytes in UTF-8.
    const auto answers = run("type Key \"가나다라마바\"\ntype Locked \"x\"\n");
    ASSERT_EQ(status, 0) << errors.str();
    // Each character is its own edit, and the field's limit holds.
    EXPECT_EQ(answers[0], (json{{"type", "Key"}, {"focused", true}, {"value", "가나다라마"}}));
    EXPECT_EQ(changes, (std::vector<std::string>{"가", "가나", "가나다", "가나다라", "가나다라마"}));
    EXPECT_EQ(answers[1], (json{{"type", "Locked"}, {"focused", false}, {"value", ""}}));
}

TEST_F(DriverTest, ALineBreakIsTheEnterKeyAndEndsTheEdit) {
    // The script holds a backslash and an n inside the quotes, which the driver turns into the
    // line break. The edit ends there, so "cd" does not reach the field.
    const auto answers = run("type Key \"ab\\ncd\"\n");
    ASSERT_EQ(status, 0) << errors.str();
    EXPECT_EQ(answers[0]["value"], "ab");
    EXPECT_EQ(ended, std::vector<std::string>{"ab"});
}

TEST_F(DriverTest, TypingStopsWhenTheFieldGoesWithItsScene) {
    const auto answers = run("type Key \"go\\nmore\"\ntype Key \"x\"\n");
    ASSERT_EQ(status, 0) << errors.str();
    EXPECT_EQ(answers[0], (json{{"type", "Key"}, {"focused", true}, {"value", "go"}, {"gone", true}}));
    EXPECT_EQ(ended, std::vector<std::string>{"go"});
    EXPECT_EQ(answers[1]["value"], "x") << "the new scene's field takes what comes next";
}

TEST_F(DriverTest, TypeWantsAFieldAndText) {
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"type Key\n", "script:1: error: usage: type NAME \"TEXT\"\n"},
        {"type Canvas \"x\"\n", "script:1: error: 'Canvas' has no input field\n"},
    };
    for (const auto& c : cases) {
        // Errors pile up in the stream like the answers, so each case starts it empty to compare
        // the whole text.
        errors.str("");
        run(c.line);
        EXPECT_EQ(status, 2) << c.line;
        EXPECT_EQ(errors.str(), c.error);
    }
}

// A button whose name an earlier one has is listed by its path from the root, which press takes.
TEST_F(DriverTest, ButtonsNameWhatPressReaches) {
    const auto answers = run("buttons\npress \"Canvas/Row 2/Buy\"\n");
    ASSERT_EQ(status, 0) << errors.str();
    EXPECT_EQ(answers[0], (json{{"buttons", {"Buy", "Canvas/Row 2/Buy"}}, {"covered", json::array()}}));
    // Only row 2 was clicked; a press that went by the last part of the path would have found row
    // 1 first.
    EXPECT_EQ(clicked, std::vector<int>{2});
}

// The store check reads the six characters from "1.1." on the store page, whatever markup follows
// them, and compares them with the game's version: the version must be exactly such a text.
TEST(GameVersion, IsOneTheStoreVersionCheckReadsWhereverItStandsOnThePage) {
    anvil::Game game{memoryGame()};
    const std::string& version = game.runtime().version();
    EXPECT_EQ(game::storeVersionIn("<div itemprop=\"softwareVersion\">" + version + "</div>"), version);
}

}  // namespace
