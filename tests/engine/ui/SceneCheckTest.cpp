/*
 * Checks the scene check, which looks for missing references, bad bindings and unknown sounds
 * before anyone clicks. The fixture adds a small component that requires references and registers
 * one operation, and the tests bind buttons and other widgets to that operation. Two tests compare
 * the full list of problems, for a complete scene and a broken one. The last one taps a button
 * with a bad binding to see what happens at run time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/SceneCheck.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElement.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

class Pager : public Component {
public:
    // Stays at -1 until the operation runs, so a test can tell whether a click got through.
    int page = -1;
    Text* label = nullptr;
    std::vector<Image*> icons;

    // require reports a null pointer under the given name, and requireEach adds the index, as in
    // icons[0].
    void checkScene(SceneCheck& check) const override {
        check.require(*this, "label", label);
        check.requireEach(*this, "icons", icons);
    }

protected:
    // The operation is registered with a single int parameter, and bindings are checked against
    // that count and type.
    void awake() override { runtime().service<Operations>().add<int>(*this, "Pager.Show", [this](int p) { page = p; }); }
};

class SceneCheckTest : public test::UiFixture {
protected:
    // The label is left unset here, so a test that wants a clean scene has to fill it in.
    SceneCheckTest() { pager = &runtime.scene().createObject("pager").addComponent<Pager>(); }

    Button& button(const char* name, GameObject* parent = nullptr) {
        GameObject& object = element(name, parent ? parent : canvas, {100, 100});
        object.addComponent<Image>();
        return object.addComponent<Button>();
    }
    // Uses a new SceneCheck each time, so the list holds only what this pass over the scene found.
    std::vector<std::string> problems() {
        SceneCheck check(runtime);
        check.checkAll(runtime.scene());
        return check.problems();
    }

    Pager* pager = nullptr;
};

TEST_F(SceneCheckTest, ACompleteSceneHasNoProblems) {
    pager->label = &element("label", canvas, {10, 10}).addComponent<Text>();
    pager->icons = {&element("icon", canvas, {10, 10}).addComponent<Image>()};
    button("ok").onClick.bind({"Pager.Show", {2}});
    // An empty sound name means no sound and is not a problem, unlike a name that does not exist.
    button("silent").clickSound.clear();
    EXPECT_THAT(problems(), ::testing::IsEmpty());
}

// Each event of each widget is checked, inactive ones included, against the operations' parameters.
TEST_F(SceneCheckTest, ReportsEveryBindingReferenceAndSoundThatDoesNotExist) {
    // A list with one null entry, since an empty list would have nothing to report.
    pager->icons = {nullptr};
    Button& broken = button("broken");
    // This binding is correct and must not appear in the list, although it shares its event with a
    // misspelt one.
    broken.onClick.bind({"Pager.Show", {2}});
    broken.onClick.bind({"Pager.Shwo", {2}});
    broken.onRelease.bind({"Pager.Show", {std::string("two")}});
    broken.clickSound = "no such sound";
    GameObject& hidden = element("hidden", canvas, {100, 100});
    hidden.addComponent<UiElement>("hidden").onShown.bind({"Pager.Show", {}});
    // The third value names the component to call. The operation exists, but it belongs to the
    // pager and not to this button.
    hidden.addComponent<Toggle>().onValueChanged.bind({"Pager.Show", {1}, &broken});
    hidden.setActive(false);

    // The matcher also fixes the number of problems at seven, so an extra report fails the test,
    // while their order is left open.
    EXPECT_THAT(problems(),
                UnorderedElementsAre("pager (engine::(anonymous namespace)::Pager): label is not set",
                            "pager (engine::(anonymous namespace)::Pager): icons[0] is not set",
                            HasSubstr("sound \"no such sound\", which does not exist"),
                            "broken (engine::Button): onClick: unknown operation Pager.Shwo",
                            "broken (engine::Button): onRelease: Pager.Show: argument 1 is the string \"two\", expected an int",
                            "hidden (engine::UiElement): onShown: Pager.Show takes 1 argument(s), got 0",
                            "hidden (engine::Toggle): onValueChanged: Pager.Show is not an operation of the bound component"));
}

// A click on a binding that cannot be carried out is reported and the game goes on with the rest.
TEST_F(SceneCheckTest, AClickOnABrokenBindingGoesOn) {
    std::vector<std::string> warnings;
    runtime.log().setSink([&](std::string_view line) { warnings.emplace_back(line); });
    Button& broken = button("broken");
    broken.clickSound.clear();
    broken.onClick.bind({"Pager.Missing", {}});
    // Bound after the missing operation, so page can become 3 only if the failed binding does not
    // stop the rest.
    broken.onClick.bind({"Pager.Show", {3}});
    tap({0, 0});
    // The second tap meets the same missing operation, yet only one warning is expected, so
    // repeated clicks do not fill the log.
    tap({0, 0});
    EXPECT_EQ(pager->page, 3);
    EXPECT_THAT(warnings, ElementsAre(HasSubstr("unknown operation Pager.Missing")));
}

}  // namespace
}  // namespace engine
