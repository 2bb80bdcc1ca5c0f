// What the player reads against what the game charges and pays, on the real main scene: every
// price and amount shown in the shop and in the rewarded videos' popups.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/StringDataScript.h"
#include "tests/support/DrawnMainScene.h"

namespace {

// The first number a text states after `after` ("메달 " in "메달 5,000개"), separators and all.
std::optional<uint64_t> numberIn(std::string_view text, std::string_view after = "") {
    // With "메달 " on "메달 5,000개" the digits must start right where the prefix ends, and the value
    // grows 5, 50, 500, 5000 as the comma is skipped. An empty prefix matches at 0 and accepts the
    // first digit anywhere. Only the first occurrence of the prefix is tried; a missing prefix or
    // digit gives nullopt.
    const size_t at = text.find(after);
    if (at == std::string_view::npos) return std::nullopt;
    size_t i = text.find_first_of("0123456789", at + after.size());
    if (i == std::string_view::npos || (!after.empty() && i != at + after.size())) return std::nullopt;
    uint64_t value = 0;
    for (; i < text.size() && (text[i] == ',' || (text[i] >= '0' && text[i] <= '9')); ++i)
        if (text[i] != ',') value = value * 10 + static_cast<uint64_t>(text[i] - '0');
    return value;
}

// Loads a new main scene for each test and offers helpers that read labels and click controls by
// object name, so the tests compare what is written on screen with the balances in the data.
class ShownAmountsTest : public ::testing::Test {
protected:
    engine::Runtime runtime{engine::RuntimeOptions{.seed = 3}};
    // Owned by the scene, not by the fixture; valid only while the main scene stays loaded.
    game::DataManager* data = nullptr;

    void SetUp() override {
        testsupport::loadDrawnMainScene(runtime, 720, 1280);
        frames(2);
        data = runtime.scene().instance<game::DataManager>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.tick(1.0 / 60);
    }
    // Finds hidden objects too, so a popup's text can be read before it opens. An object without a
    // Text gives an empty string, in which numberIn finds no number.
    std::string text(const std::string& name) {
        engine::GameObject* object = runtime.scene().findIncludingInactive(name);
        EXPECT_NE(object, nullptr) << name;
        const auto* label = object ? object->getComponent<engine::Text>() : nullptr;
        return label ? label->text() : "";
    }
    // Unlike text(), looks the control up with find(), so the page or popup that holds it must be
    // opened first. Returns whether the control took the click, which says nothing about whether a
    // purchase went through.
    bool press(const std::string& name) {
        engine::GameObject* object = runtime.scene().find(name);
        EXPECT_NE(object, nullptr) << name;
        return object && object->getComponent<engine::Selectable>()->simulateClick();
    }
    void call(std::string_view operation, engine::OperationArgs args = {}) {
        runtime.service<engine::Operations>().call(operation, args);
    }
    // Rows are bought one after another in the same scene, so what an earlier row granted must be
    // cleared before the next is tried.
    void ownNothing() {
        data->setIsBuySpirit_1(false);
        data->setIsBuySpirit_2(false);
        data->setIsBuySpirit_3(false);
        data->setIsBuySnowman(false);
        data->setIsBuyNoAd(false);
        data->setIsBuyPackA(false);
        data->setIsBuyPackS(false);
        data->setIsBuyPackZ(false);
    }
};

TEST_F(ShownAmountsTest, EveryShopRowChargesTheShownPriceAndPaysTheShownMedals) {
    const char* rows[]{"메달 무더기",      "메달 주머니",    "메달 왕 박스", "메달 킹 갓 박스", "대박의 정령 롯뜨",
                       "모루의 정령 루얀", "활의 정령 막쓰", "눈사람",       "NO-AD",           "NO-AD 패키지 A",
                       "NO-AD 패키지 S",   "NO-AD 패키지 Z"};
    call("Func.ChangePage", {4});
    frames(60);
    for (const std::string row : rows) {
        SCOPED_TRACE(row);
        const std::optional<uint64_t> price = numberIn(text("Shop Buy Price " + row));
        ASSERT_TRUE(price);
        // An offer that names no medals counts as 0, which the balance check below then holds it
        // to.
        const uint64_t medals = numberIn(text("Shop Offer Gives " + row), "메달 ").value_or(0);

        // Both balances one short of the price: refused, whichever it is paid with.
        ownNothing();
        // The test does not know which currency a row takes, so both balances get the same amount
        // and neither may move.
        data->setGem(*price - 1);
        data->setGoldMedal_new(*price - 1);
        ASSERT_TRUE(press("Shop Buy " + row));
        EXPECT_EQ(data->gem(), *price - 1);
        EXPECT_EQ(data->goldMedal_new(), *price - 1);

        // Both at the price: one is spent to 0, and the shown medals arrive.
        data->setGem(*price);
        data->setGoldMedal_new(*price);
        ASSERT_TRUE(press("Shop Buy " + row));
        // Both balances started at the price, so the one now at 0 is the one that paid.
        const bool paidInGems = data->gem() == 0;
        // For a price of 100 and 5,000 shown medals, paying in gems must leave 100 + 5,000 = 5,100
        // medals. Paying in medals must leave the 100 gems untouched, and such a row may not
        // promise medals at all.
        EXPECT_EQ(paidInGems ? data->goldMedal_new() : data->gem(), *price + (paidInGems ? medals : 0));
        if (!paidInGems) {
            EXPECT_EQ(data->goldMedal_new(), 0u);
            EXPECT_EQ(medals, 0u);
        }
        // Confirms the finished purchase and gives it half a second before the next row is
        // pressed.
        call("Func.ClickConfirmPurchaseSuccess");
        frames(30);
    }
}

enum class Pays { Gems, Medals, BuffMinutes };

// Ties a reward's popups to the type number that opens the granting one and to the balance it
// should raise. The object names of the texts and of the receive button are built from these popup
// names.
struct VideoReward {
    const char* ask;      // the popup that offers the video, where it names the reward
    const char* success;  // the popup that grants it
    int successType;
    Pays pays;
};

TEST_F(ShownAmountsTest, EveryRewardedVideoPaysWhatItsPopupsSay) {
    const VideoReward rewards[]{
        {"Popup Reward Ads Ask Watch Video Medal 500", "Popup Video Reward 500", 2, Pays::Gems},
        {nullptr, "Popup Video Reward Suprise Box", 8, Pays::Medals},
        {"Popup Reward Ads Ask Watch Video Buff 10", "Popup Video Reward Buff 10 Min", 1, Pays::BuffMinutes},
    };
    for (const VideoReward& reward : rewards) {
        SCOPED_TRACE(reward.success);
        const std::optional<uint64_t> said = numberIn(text(std::string(reward.success) + " Text"));
        ASSERT_TRUE(said);
        // The surprise box has no asking popup in the table, so only its granting popup is read.
        if (reward.ask) {
            EXPECT_EQ(numberIn(text(std::string(reward.ask) + " Text")), said);
        }

        // Rewards are measured as differences, since the balances carry over from one reward to
        // the next.
        const uint64_t gems = data->gem(), medals = data->goldMedal_new();
        // Opens the granting popup directly, with no video played; nothing is paid until its
        // receive button is pressed.
        call("Func.RewardAdsSuccessPopupOnOff", {reward.successType});
        frames(30);
        ASSERT_TRUE(press(std::string(reward.success) + " Receive"));
        switch (reward.pays) {
        case Pays::Gems: EXPECT_EQ(data->gem() - gems, *said); break;
        case Pays::Medals: EXPECT_EQ(data->goldMedal_new() - medals, *said); break;
        case Pays::BuffMinutes:
            EXPECT_TRUE(data->isRemainAdsBuffTime);
            // Compared for equality right after the press, before another frame can run and count
            // the time down.
            EXPECT_EQ(data->remainDateTime, std::chrono::minutes(*said));
            break;
        }
        frames(30);
    }
}

TEST_F(ShownAmountsTest, TheTutorialStatesTheStagesOfTheBossTableAndTheBuffsMinutes) {
    const auto* tables = runtime.scene().instance<game::StringDataScript>();
    // An empty optional never equals a plain number, so a tutorial text without any number fails
    // here too.
    EXPECT_EQ(numberIn(text("Tutorial Text 5")), tables->listMonsterStringData.size());
    EXPECT_EQ(numberIn(text("Tutorial Text 8")), numberIn(text("Popup Video Reward Buff 10 Min Text")));
    // No text of the scene is left with a number still to be put in.
    for (const auto& root : runtime.scene().roots())
        for (const engine::Text* label : root->getComponentsInChildren<engine::Text>(true))
            EXPECT_EQ(label->text().find("{}"), std::string::npos) << label->gameObject().name();
}

}  // namespace
