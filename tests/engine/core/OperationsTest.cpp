/*
 * Exercises operations that are registered by name and called with loosely typed arguments,
 * directly or through an OperationBinding. A Pages component registers two of them in awake(),
 * which has run by the time loadSceneNow() returns, and records their effects in its fields. The
 * tests then compare those fields, the error texts and the logged warnings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Operations.h"

using namespace engine;

namespace {

class Pages : public Component {
public:
    // No test passes -1, so it shows that the operation has not run.
    int page = -1;
    std::string label;

protected:
    void awake() override {
        auto& ops = runtime().service<Operations>();
        // The component is passed as owner, which ties the operation to its lifetime; the lambda
        // captures this and must not be called after the component is gone.
        ops.add<int>(*this, "Pages.ChangePage", [this](int p) { page = p; });
        // The cast drops the decimals: 3 gives "x3", where to_string of a float would give
        // "x3.000000".
        ops.add<float, std::string>(*this, "Pages.Label", [this](float f, std::string s) { label = s + std::to_string(static_cast<int>(f)); });
    }
};

struct OperationsTest : ::testing::Test {
    Runtime runtime;
    Pages* pages = nullptr;
    Operations& ops() { return runtime.service<Operations>(); }
    void SetUp() override {
        runtime.addScene("T", [this](Scene& s) { pages = &s.createObject("pages").addComponent<Pages>(); });
        runtime.loadSceneNow("T");
    }
};

TEST_F(OperationsTest, CallsByNameWithTypedArguments) {
    ops().call("Pages.ChangePage", {6});
    EXPECT_EQ(pages->page, 6);
    ops().call("Pages.Label", {3, std::string("x")});  // an int passes for a float
    EXPECT_EQ(pages->label, "x3");
    OperationBinding{"Pages.ChangePage", {2}, pages}.invoke(runtime);
    EXPECT_EQ(pages->page, 2);
}

TEST_F(OperationsTest, BadCallsAreClearErrors) {
    // In turn: an unknown name, too few arguments, a wrong type and too many arguments.
    const std::vector<std::pair<std::string, OperationArgs>> bad = {
        {"Pages.Missing", {}}, {"Pages.ChangePage", {}}, {"Pages.ChangePage", {std::string("six")}},
        {"Pages.ChangePage", {1, 2}}};
    for (auto& [name, args] : bad) EXPECT_THROW(ops().call(name, args), OperationError) << name;
    try {
        // A bool is refused although C++ itself would convert it to an int.
        ops().call("Pages.ChangePage", {true});
    } catch (const OperationError& e) {
        EXPECT_STREQ(e.what(), "Pages.ChangePage: argument 1 is true, expected an int");
    }
}

TEST_F(OperationsTest, OperationsGoWithTheirComponent) {
    runtime.scene().destroy(pages->gameObject());
    // Destruction takes effect during the tick, so the operations are looked up after it.
    runtime.tick(1.0 / 60);
    EXPECT_FALSE(ops().has("Pages.ChangePage"));
    EXPECT_THROW(ops().call("Pages.ChangePage", {1}), OperationError);
}

// The check finds what the call would, by the same words, and runs nothing.
TEST_F(OperationsTest, CheckTellsWhatACallWouldWithoutRunningIt) {
    const std::vector<std::pair<std::string, OperationArgs>> calls = {
        {"Pages.Missing", {}}, {"Pages.ChangePage", {}}, {"Pages.ChangePage", {true}},
        {"Pages.Label", {1.5f, 2}}, {"Pages.ChangePage", {4}}, {"Pages.Label", {3, std::string("x")}}};
    for (auto& [name, args] : calls) {
        // Turns an attempt into its error text, with an empty string for success, so that check()
        // and call() can be compared directly.
        auto problem = [&](auto&& attempt) -> std::string {
            try {
                attempt();
            } catch (const OperationError& e) {
                return e.what();
            }
            return "";
        };
        const int page = pages->page;
        const std::string label = pages->label;
        // The check comes before the call, and the fields are compared in between, so a change
        // there could only come from check().
        const std::string checked = problem([&] { ops().check(name, args); });
        EXPECT_EQ(pages->page, page) << name;
        EXPECT_EQ(pages->label, label) << name;
        EXPECT_EQ(checked, problem([&] { ops().call(name, args); })) << name;
    }
    // Left by the last two rows, which are valid, so the comparison above also covered calls that
    // succeed.
    EXPECT_EQ(pages->page, 4);
    EXPECT_EQ(pages->label, "x3");
    const Component& stranger = runtime.scene().createObject("other").addComponent<Component>();
    // The name and argument are right, but the component given as target doesn't own this
    // operation.
    EXPECT_THROW(ops().check("Pages.ChangePage", {1}, &stranger), OperationError);
}

// A scene binding that cannot be carried out is skipped and logged once; a direct call still fails.
TEST_F(OperationsTest, ABrokenBindingIsReportedOnceAndSkipped) {
    std::vector<std::string> warnings;
    runtime.log().setSink([&](std::string_view line) { warnings.emplace_back(line); });
    const OperationBinding missing{"Pages.Missing", {}};
    const OperationBinding wrongType{"Pages.ChangePage", {std::string("six")}};
    // Three rounds over two broken bindings must give two warnings, not six: one for each distinct
    // problem.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NO_THROW(missing.invoke(runtime));
        EXPECT_NO_THROW(wrongType.invoke(runtime));
    }
    EXPECT_THAT(warnings, ::testing::ElementsAre(::testing::HasSubstr("unknown operation Pages.Missing"),
                                                 ::testing::HasSubstr("Pages.ChangePage: argument 1 is the string")));
    EXPECT_EQ(pages->page, -1);
    EXPECT_THROW(ops().call("Pages.Missing", {}), OperationError);
}

}  // namespace
