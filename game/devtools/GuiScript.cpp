/*
 * Draws developer text and cheat buttons over the running game with ImGui, and holds a few small
 * components that exercise the object pool. awake registers the operations that belong to this
 * overlay and requests its fonts; onEnable hands onGui to the ImGui layer, and onDisable withdraws
 * it by the id kept in panel_. Each onGui call asks again whether read-outs and buttons apply and
 * rebuilds the text, so changes of scene, page or player state need no notification. Clicks go
 * through named operations, and the ones registered here change the scene's DataManager.
 */
#include "game/devtools/GuiScript.h"

#include <imgui.h>

#include <charconv>
#include <string_view>

#include "engine/core/CharConv.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/StateSchema.h"
#include "engine/devgui/ImGuiLayer.h"
#include "engine/render/FontLibrary.h"
#include "engine/routine/Routine.h"
#include "game/Func.h"
#include "game/GameShared.h"
#include "game/battle/RaidPotionFunctionScript.h"
#include "game/data/DataManager.h"
#include "game/events/BoxAndBatEventScript.h"
#include "game/events/RollipopEventScript.h"
#include "game/forge/ObjectPooler.h"
#include "game/shell/NewPageController.h"
#include "game/shell/UiManagerScript.h"

namespace game {

namespace {

constexpr float kReadoutFontSize = 18;  // the read-out style
constexpr float kButtonFontSize = 13;
const ImVec4 kReadoutGreen{0, 1, 0, 1};
constexpr engine::Rect kBox{0, 0, 330, 420};
constexpr float kFirstLineY = 130, kLineStep = 20, kLineX = 20;

std::string text(bool value) { return value ? "True" : "False"; }
std::string text(float value) {
    char buffer[32];
    auto [end, ec] = engine::toChars(buffer, buffer + sizeof buffer, value);
    // The length comes from end, so the buffer needs no terminator.
    return std::string(buffer, end);
}
// A bool or float argument takes the plain overloads above, because a non-template wins over an
// equally good template. Other number types land here, so a double would be printed by to_string
// with six decimals.
template <class Integer>
std::string text(Integer value) {
    return std::to_string(value);
}
const char* nameOf(NewPageController::PAGE_STATUS status) {
    switch (status) {
    case NewPageController::PAGE_STATUS::REINFORCE: return "REINFORCE";
    case NewPageController::PAGE_STATUS::RAID: return "RAID";
    case NewPageController::PAGE_STATUS::ETC: return "ETC";
    }
    // Reached when the value matches none of the cases, so the caller never gets a null name.
    return "ETC";
}

// A run-time flag that a part of the game may not declare yet (the ads' canIHandleUi); false, its
// resting value, when absent.
bool runtimeFlag(engine::Runtime& runtime, std::string_view name) {
    for (const auto& field : runtime.service<engine::StateSchema>().fields()) {
        if (field.name != name) continue;
        const engine::StateValue value = field.read();
        // A field of the right name that holds something other than a bool gives null here; the
        // search then goes on and ends in false if nothing else matches.
        if (const bool* flag = std::get_if<bool>(&value)) return *flag;
    }
    return false;
}

engine::OperationBinding op(std::string name, engine::OperationArgs args = {}) {
    return {std::move(name), std::move(args)};
}

}  // namespace

const std::vector<GuiScript::CheatButton>& GuiScript::cheatButtons() {
    // Built on the first call and shared from then on, so the returned reference stays valid.
    // Actions run in the order listed, which is why a PageLoadUiRefresh stands after the change it
    // has to show: the sword button raises the level first and refreshes second.
    static const std::vector<CheatButton> buttons = {
        {{10, 10, 90, 80},
         "데이터 초기화",
         {op("GameManagerScript.DataAllReset"),
          op("UiManagerScript.PageLoadUiRefresh", {static_cast<int>(refresh::Balances)}),
          op("UiManagerScript.PageLoadUiRefresh", {static_cast<int>(refresh::ForgeHud)})}},
        {{110, 10, 90, 80},
         "검 Lv Up",
         {op("Func.SwordLevelUp"), op("UiManagerScript.PageLoadUiRefresh", {static_cast<int>(refresh::ForgeHud)})}},
        {{210, 10, 90, 80}, "메달 천만개,보석 만개", {op("Func.GetMedal", {10000000}), op("Func.GetGem", {10000})}},
        {{310, 10, 90, 80}, "(구)메달 100개", {op("GuiScript.SetOldGoldMedal100")}},
        {{300, 210, 150, 50}, "Top Shop", {op("SpiritController.TopShot")}},
        {{300, 260, 150, 50}, "Mid Shop", {op("SpiritController.MidShot")}},
        {{300, 310, 150, 50}, "Bot Shop", {op("SpiritController.BotShot")}},
        {{300, 360, 150, 50}, "S1_Action", {op("SpiritController.S1_Action")}},
        {{300, 410, 150, 50}, "S1_Idle2", {op("SpiritController.S1_Idle2")}},
        {{300, 460, 150, 50}, "S2_Action", {op("SpiritController.S2_Action")}},
        {{300, 510, 150, 50}, "뮤얀 구매", {op("GuiScript.BuySpirit", {2})}},
        {{300, 560, 150, 50}, "스타비 구매", {op("GuiScript.BuySpirit", {1})}},
        {{300, 610, 150, 50}, "쏘쏘 구매", {op("GuiScript.BuySpirit", {3})}},
        {{300, 660, 150, 50},
         "물약 각1개 구매",
         {op("RaidPotionFunctionScript.BuyPotion", {1}), op("RaidPotionFunctionScript.BuyPotion", {2}),
          op("RaidPotionFunctionScript.BuyPotion", {3})}},
        {{300, 710, 150, 50}, "몬스터29단계,검40단계세팅", {op("GuiScript.SetStage29Sword40")}},
        {{300, 760, 150, 50}, "인피니티 false", {op("GuiScript.InfinityRaidOff")}},
        {{300, 810, 150, 50}, "rollipop", {op("RollipopEventScript.SpawnRollipop")}},
        {{300, 860, 150, 50}, "부화5초전", {op("GuiScript.HatchIn5Seconds")}},
    };
    return buttons;
}

void GuiScript::awake() {
    auto& ops = runtime().service<engine::Operations>();
    // Looks the manager up when a cheat runs, not when it is registered, so the operations hold no
    // pointer that could go stale. Each of them does nothing when the scene has no DataManager.
    auto data = [this] { return scene().instance<DataManager>(); };
    ops.add<>(*this, "GuiScript.SetOldGoldMedal100", [data] {
        if (auto* d = data()) d->setGoldMedal(100);
    });
    // The argument picks the flag to set, 1 to 3; any other number changes nothing.
    ops.add<int>(*this, "GuiScript.BuySpirit", [data](int spirit) {
        DataManager* d = data();
        if (!d) return;
        if (spirit == 1)
            d->setIsBuySpirit_1(true);
        else if (spirit == 2)
            d->setIsBuySpirit_2(true);
        else if (spirit == 3)
            d->setIsBuySpirit_3(true);
    });
    ops.add<>(*this, "GuiScript.SetStage29Sword40", [data] {
        if (DataManager* d = data()) {
            d->setUserSwordId(40);
            d->setCurrentStageId(29);
        }
    });
    ops.add<>(*this, "GuiScript.InfinityRaidOff", [data] {
        if (auto* d = data()) d->setIsInfinityRaid(false);
    });
    ops.add<>(*this, "GuiScript.HatchIn5Seconds", [data] {
        if (auto* d = data()) d->setCreatureHatchingRemainSec(5);
    });

    auto& layer = runtime().service<engine::ImGuiLayer>();
    // Fonts are requested once per layer: if font 0 exists already, a later overlay reuses it. The
    // glyph text is gathered from the real captions and lines because they contain Korean and
    // symbols beyond ASCII. Read-out lines add to it only if a DataManager can be found by now.
    if (!layer.font(0)) {
        std::string glyphs;
        for (const CheatButton& button : cheatButtons()) glyphs += button.caption;
        for (const std::string& line : readoutLines()) glyphs += line;
        // The order of the sizes matters: onGui takes font 0 for the read-outs and font 1 for the
        // buttons.
        layer.useFonts(engine::FontFiles{}.fallback, {kReadoutFontSize, kButtonFontSize}, glyphs);
    }
}

void GuiScript::onEnable() {
    // The callback captures this, so the panel must be removed before the component goes away;
    // onDisable does that with the id stored here.
    panel_ = runtime().service<engine::ImGuiLayer>().addPanel([this] { onGui(); });
}

void GuiScript::onDisable() { runtime().service<engine::ImGuiLayer>().removePanel(panel_); }

// Scenes are told apart by build index alone: 0 and 1 are excluded and any other index counts as
// the game. Reordering the scenes in the build changes what this accepts.
bool GuiScript::inGameScene() const { return scene().buildIndex() != 0 && scene().buildIndex() != 1; }

bool GuiScript::drawsReadouts() const { return useGuiData && inGameScene(); }

bool GuiScript::drawsButtons() const {
    // debugOverlayWatchesOnly hides the buttons but leaves the read-outs. The null test on func
    // has to come before its page is read.
    const Func* func = scene().instance<Func>();
    return useGuiButton && !runtime().service<GameShared>().debugOverlayWatchesOnly && inGameScene() && func &&
           func->currentPage == Func::PAGE::REINFORCE;
}

std::vector<std::string> GuiScript::readoutLines() const {
    const DataManager* d = scene().instance<DataManager>();
    const Func* func = scene().instance<Func>();
    const NewPageController* pages = scene().instance<NewPageController>();
    const RaidPotionFunctionScript* potions = scene().instance<RaidPotionFunctionScript>();
    const RollipopEventScript* candy = scene().instance<RollipopEventScript>();
    engine::Runtime& rt = runtime();
    // Nearly all lines need the player data, so without it the list is empty. The other four
    // pointers may be null; each use tests them and falls back to REINFORCE, 0 or False.
    if (!d) return {};
    // These show effective values, the base plus what the skill level adds. A manual medal rate of
    // 1 with skill 02 at level 4 reads 1 + 0.5 * 4 = 3. The power sums are widened to 64 bits
    // before adding, so they cannot overflow an int.
    std::vector<std::string> lines = {
        " ■ Current Page : " + std::string(func ? Func::nameOf(func->currentPage) : "REINFORCE"),
        " --- Manual Hammering Power : " + text(int64_t{d->manualHammering()} + d->userSkillID_01Lv()),
        " --- Auto Hammering Power : " + text(int64_t{d->autoHammering()} + d->userSkillID_05Lv()),
        " --- Manual Hammering Get Medal Rate : " +
            text(d->manualGetMedalRate() + 0.5f * static_cast<float>(d->userSkillID_02Lv())),
        " --- Auto Hammering Get Medal Rate : " +
            text(d->autoGetMedalRate() + 0.2f * static_cast<float>(d->userSkillID_04Lv())),
        " ◆ User userSwordId : " + text(d->userSwordId()),
        " ◆ User userSwordLv : " + text(d->userSwordLv()),
    };
    const int skills[] = {d->userSkillID_01Lv(), d->userSkillID_02Lv(), d->userSkillID_03Lv(), d->userSkillID_04Lv(),
                          d->userSkillID_05Lv(), d->userSkillID_06Lv(), d->userSkillID_07Lv(), d->userSkillID_08Lv()};
    // The bound must match the length of skills, and the label puts a fixed 0 before one digit: i
    // = 0 gives userSkillID_01Lv.
    for (int i = 0; i < 8; ++i)
        lines.push_back(" ◆ User userSkillID_0" + std::to_string(i + 1) + "Lv : " + text(skills[i]));
    // Each skill level adds 0.1 to a critical rate: base 5 at level 10 gives 6.
    const auto rate = [](float base, int level) { return text(base + 0.1f * static_cast<float>(level)); };
    // The hammering term is the one value here that shrinks with its skill: 0.1 comes off per
    // level of skill 03, so a base of 2 at level 10 reads 1.
    lines.insert(
        lines.end(),
        {
            " ◆ User currentStageId : " + text(d->currentStageId()),
            " ◆ User goldMedal : " + text(d->goldMedal()) + ", ◆ User goldMedal_new: " + text(d->goldMedal_new()),
            " ◆ User userAutoHammeringSecTerm : " +
                text(d->userAutoHammeringSecTerm() - 0.1f * static_cast<float>(d->userSkillID_03Lv())),
            " ● Monster remainMonsterHp : " + text(d->remainMonsterHp()),
            " --- Manual Hammering Critical Rate : " +
                rate(d->userManualHammeringCriticalRate(), d->userSkillID_06Lv()),
            " --- Auto Hammering Critical Rate : " + rate(d->userAutoHammeringCriticalRate(), d->userSkillID_07Lv()),
            " --- Monster Attack Critical Rate : " + rate(d->userAttackDamageCriticalRate(), d->userSkillID_08Lv()),
            " dm.isRemainAdsBuffTime : " + text(d->isRemainAdsBuffTime),
            " Is exist box?? : " + text(BoxAndBatEventScript::isExistBoxYet(rt)),
            "● CURRENT PATE STATUS : " + std::string(pages ? nameOf(pages->currentPAGE_STATUS()) : "REINFORCE"),
            "● BEFORE PATE STATUS : " + std::string(pages ? nameOf(pages->beforePAGE_STATUS()) : "REINFORCE"),
            "● Is Buy Spirit1? : " + text(d->isBuySpirit_1()),
            "● Is Buy Spirit2? : " + text(d->isBuySpirit_2()),
            "● Is Buy Spirit3? : " + text(d->isBuySpirit_3()),
            "● Open Popup Count : " + text(pages ? pages->openPopupCount : 0),
            "● Is remain potion_1 buff? : " + text(potions && potions->isRemainPotion_01_buff),
            "● Is remain potion_2 buff : " + text(potions && potions->isRemainPotion_02_buff),
            "● Is remain potion_3 buff : " + text(potions && potions->isRemainPotion_03_buff),
            "● __isBuyNoAd : " + text(d->isBuyNoAd()),
            "● msg : " + msg,
            "●  __isInfinityRaid : " + text(d->isInfinityRaid()),
            "●  cube total dam : " + text(d->infinityTotalDamage()),
            "●  isBrazierWorking : " + text(rt.service<GameShared>().isBrazierWorking),
            "●  canIHandleUi : " + text(runtimeFlag(rt, "canIHandleUi")),
            "●  candy combo : " + text(candy ? candy->comboTouch : 0),
            "●  candy count : " + text(candy ? candy->candyCount : 0),
            "●  __currentCreatureLv : " + text(d->currentCreatureLv()),
            "●  __currentLvGetMedalInRequireAmount : " + text(d->currentLvGetMedalInRequireAmount()),
        });
    return lines;
}

void GuiScript::onGui() {
    auto& layer = runtime().service<engine::ImGuiLayer>();
    // Shared by both kinds of window. NoSavedSettings keeps them out of ImGui's ini file, and the
    // two focus flags stop a window from taking focus when it appears or rising above the others
    // when clicked.
    constexpr ImGuiWindowFlags kBare = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground |
                                       ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBringToFrontOnFocus;
    if (drawsReadouts()) {
        // The read-outs take no touches: the game goes on under them.
        ImGui::SetNextWindowPos({0, 0});
        // Drawing is clipped to the window, so it spans the whole display; at the size of kBox,
        // the lines below the box would be cut off.
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("##readouts", nullptr, kBare | ImGuiWindowFlags_NoInputs);
        ImDrawList& draw = *ImGui::GetWindowDrawList();
        // The draw list paints in the order of the calls, so the box and its border must come
        // before the text.
        draw.AddRectFilled({kBox.x, kBox.y}, {kBox.x + kBox.w, kBox.y + kBox.h}, IM_COL32(0, 0, 0, 140), 4);
        draw.AddRect({kBox.x, kBox.y}, {kBox.x + kBox.w, kBox.y + kBox.h}, IM_COL32(255, 255, 255, 60), 4);
        ImGui::PushFont(layer.font(0));
        float y = kFirstLineY;
        for (const std::string& line : readoutLines()) {
            // A dark shadow keeps the green legible over the bright forge.
            draw.AddText({kLineX + 1, y + 1}, IM_COL32(0, 0, 0, 200), line.c_str());
            // The cursor is relative to the window while the shadow above uses screen coordinates.
            // The two line up because the window sits at (0, 0); moving it would part the text
            // from its shadow.
            ImGui::SetCursorPos({kLineX, y});
            // The "%s" keeps a percent sign inside a line, for example in msg, from being read as
            // a format.
            ImGui::TextColored(kReadoutGreen, "%s", line.c_str());
            y += kLineStep;
        }
        ImGui::PopFont();
        ImGui::End();
    }
    // Leaves before anything is pushed, so the font and style stacks stay balanced.
    if (!drawsButtons()) return;
    ImGui::PushFont(layer.font(1));
    // Begin reads both style values, so they are pushed before the loop. Zero padding lets a
    // button of the window's own size fill it exactly, and the tiny minimum stops ImGui from
    // enlarging a small rect.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, {1, 1});
    const std::vector<CheatButton>& buttons = cheatButtons();
    // Each button gets a window of just its own size, so the space between buttons belongs to no
    // window.
    for (size_t i = 0; i < buttons.size(); ++i) {
        const CheatButton& button = buttons[i];
        ImGui::SetNextWindowPos({button.rect.x, button.rect.y});
        ImGui::SetNextWindowSize({button.rect.w, button.rect.h});
        // The index keeps the window ids distinct even if two captions are equal.
        const std::string id = "##cheat" + std::to_string(i);
        ImGui::Begin(id.c_str(), nullptr, kBare);
        // The actions run at once, in the middle of drawing. drawsButtons was tested before the
        // loop, so a cheat that leaves the forge page hides the buttons from the next call on.
        if (ImGui::Button(button.caption.c_str(), {button.rect.w, button.rect.h}))
            for (const engine::OperationBinding& action : button.actions) action.invoke(runtime());
        // ImGui requires End after each Begin, whatever Begin returned.
        ImGui::End();
    }
    // The count must match the two style pushes above.
    ImGui::PopStyleVar(2);
    ImGui::PopFont();
}

// Asks the pool for a "Cube" on each update, looking the pooler up every time, so one that appears
// later is picked up.
void PoolTest::update() {
    runtime().log().info("121212");
    if (auto* pooler = scene().instance<ObjectPooler>()) pooler->SpawnFromPool("Cube", {1, 1, 1}, {});
}

// Looked up once: if there is no pooler at this moment, fixedUpdate spawns nothing for the life of
// the component.
void TestSpawner::start() { objectPooler = scene().instance<ObjectPooler>(); }

void TestSpawner::fixedUpdate() {
    if (objectPooler) objectPooler->SpawnFromPool("effect_01", gameObject().transform().position(), {});
}

// The object is destroyed half a second after its start, not deactivated for reuse as CubeTest
// does.
void TestEffect::start() { scene().destroy(gameObject(), 0.5f); }

// Runs on each activation, so an object handed out again gets a new 0.1 second countdown before it
// switches itself off.
void CubeTest::onEnable() {
    invoke([this] { gameObject().setActive(false); }, 0.1f);
}

}  // namespace game
