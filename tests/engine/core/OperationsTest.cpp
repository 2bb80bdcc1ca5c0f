#include <gtest/gtest.h>

#include "engine/core/Operations.h"

using namespace engine;

namespace {

class Pages : public Component {
public:
    int page = -1;
    std::string label;

protected:
    void awake() override {
        auto& ops = runtime().service<Operations>();
        ops.add<int>(*this, "Pages.ChangePage", [this](int p) { page = p; });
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
    const std::vector<std::pair<std::string, OperationArgs>> bad = {
        {"Pages.Missing", {}}, {"Pages.ChangePage", {}}, {"Pages.ChangePage", {std::string("six")}},
        {"Pages.ChangePage", {1, 2}}};
    for (auto& [name, args] : bad) EXPECT_THROW(ops().call(name, args), OperationError) << name;
    try {
        ops().call("Pages.ChangePage", {true});
    } catch (const OperationError& e) {
        EXPECT_STREQ(e.what(), "Pages.ChangePage: argument 1 is true, expected an int");
    }
}

TEST_F(OperationsTest, OperationsGoWithTheirComponent) {
    runtime.scene().destroy(pages->gameObject());
    runtime.tick(1.0 / 60);
    EXPECT_FALSE(ops().has("Pages.ChangePage"));
    EXPECT_THROW(ops().call("Pages.ChangePage", {1}), OperationError);
}

}  // namespace
