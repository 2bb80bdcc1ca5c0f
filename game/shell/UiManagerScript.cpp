/*
 * Writes the labels, bars, icons and visible objects of the game's screens from the player data,
 * Func and the string tables, which it looks up in the scene at each refresh. PageLoadUiRefresh is
 * the main way in: its code selects one group of widgets, and the helpers above it do the writing.
 * Smaller refreshes, such as the hammering count or the boss, also run alone through the
 * operations that awake registers. start must fill the tables before anything reads a row, and it
 * limits the stored hammering count before the first balances and power lines are written.
 */
#include "game/shell/UiManagerScript.h"
#include "game/forge/ForgeSupport.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <exception>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCheck.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/Text.h"
#include "game/Func.h"
#include "game/data/DataManager.h"
#include "game/data/StringDataScript.h"
#include "game/shell/NewPageController.h"

namespace game {

namespace {

constexpr std::string_view kSkillAtCap = "MAX";

// Scene references may be missing (a small test scene, a half-built layout): each write skips them.
void setText(engine::Text* label, std::string text) {
    if (label) label->setText(std::move(text));
}
void setFill(engine::Image* image, float amount) {
    if (image) image->setFillAmount(amount);
}
void setActive(engine::GameObject* object, bool active) {
    if (object) object->setActive(active);
}
// A missing object, child or text component each gives null, which setText then skips.
engine::Text* textOfChild(const engine::GameObject* object, size_t index) {
    engine::GameObject* child = object ? object->child(index) : nullptr;
    return child ? child->getComponent<engine::Text>() : nullptr;
}

// "#,###" prints nothing for zero, so counters and status lines show "0" there.
template <std::integral T>
std::string countText(T value) {
    return value == 0 ? std::string("0") : engine::formatNumber(value, "#,###");
}
// Groups digits in threes, so 1234567 reads 1,234,567. It has no case of its own for zero, unlike
// countText.
template <std::integral T>
std::string grouped(T value) {
    return engine::formatNumber(value, "#,###");
}

// A whole of zero gives an empty bar instead of a division by zero. The division is done in double
// and narrowed last, so large counts keep their ratio: 30 of 120 gives 0.25. A part above the
// whole is not limited here and gives more than 1.
float fraction(uint64_t part, uint64_t whole) {
    return whole == 0 ? 0.0f : static_cast<float>(static_cast<double>(part) / static_cast<double>(whole));
}

// The table row of a 1-based id. A stored id outside the table (edited or damaged data) shows the
// nearest row rather than reading past the table.
template <class Row>
const Row* rowOf(const engine::Component& owner, const std::vector<Row>& rows, int id, const char* what) {
    // Must come before the clamp: with no rows the upper bound would be -1, below the lower bound,
    // which std::clamp does not allow.
    if (rows.empty()) return nullptr;
    // Widened before the subtraction, because the lowest int minus 1 would overflow. With 20 rows,
    // id 0 gives wanted -1 and shows row 0, while id 25 gives wanted 24 and shows index 19, logged
    // as 20.
    const int64_t wanted = int64_t{id} - 1;
    const int64_t index = std::clamp<int64_t>(wanted, 0, static_cast<int64_t>(rows.size()) - 1);
    if (index != wanted)
        owner.runtime().log().warning(std::string(what) + " id " + std::to_string(id) + " is outside the table; showing " +
                                      std::to_string(index + 1));
    // Points into the table itself, so it holds only while that vector is unchanged; use it within
    // one refresh and do not store it.
    return &rows[static_cast<size_t>(index)];
}

const SwordStringData* currentSword(const UiManagerScript& hud, const DataManager& data) {
    const auto* tables = hud.scene().instance<StringDataScript>();
    // Null when the scene has no tables or the sword table is empty, so callers need a fallback.
    return tables ? rowOf(hud, tables->listSwordStringData, data.userSwordId(), "sword") : nullptr;
}

std::string oneDecimal(double value) { return engine::formatNumber(value, "0.0"); }

// What a skill row says about the current value of its skill at level level.
std::string skillValueText(const DataManager& d, size_t row, int level) {
    // row counts from 0, while skill ids count from 1. Each case adds the skill's gain per level
    // to the base value: in row 1, a base of 3 at level 4 gives 3 + 0.5 * 4, shown as 5.0. The
    // step in the sum and the step named in the text are written separately, so change both
    // together.
    switch (row) {
    case 0:
        return "현재 터치당 " + std::to_string(int64_t{d.manualHammering()} + level) +
               "\r\n<color=yellow>레벨 업 시 +1 증가</color>";
    case 1:
        return "현재 확률 " + oneDecimal(d.manualGetMedalRate() + 0.5 * level) +
               "%\r\n<color=yellow>레벨 업 시 +0.5% 증가</color>";
    case 2:
        // The one row that subtracts: it shows an interval, which gets shorter as the level rises.
        return "현재 자동터치 속도 " + oneDecimal(d.userAutoHammeringSecTerm() - 0.1 * level) +
               "s\r\n<color=yellow>레벨 업 시 -0.1s 감소</color>";
    case 3:
        return "현재 확률 " + oneDecimal(d.autoGetMedalRate() + 0.2 * level) +
               "%\r\n<color=yellow>레벨 업 시 +0.2% 증가</color>";
    case 4:
        // Widened to 64 bits before the level is added, so the sum cannot overflow an int.
        return "현재 터치당 " + std::to_string(int64_t{d.autoHammering()} + level) +
               "\r\n<color=yellow>레벨 업 시 +1 증가</color>";
    case 5:
        return "현재 확률 " + oneDecimal(d.userManualHammeringCriticalRate() + 0.1 * level) +
               "%\r\n<color=yellow>레벨 업 시 +0.1% 증가</color>";
    case 6:
        return "현재 확률 " + oneDecimal(d.userAutoHammeringCriticalRate() + 0.1 * level) +
               "%\r\n<color=yellow>레벨 업 시 +0.1% 증가</color>";
    // Takes row 7 and anything above it; the caller passes only rows below kSkillCount.
    default:
        return "현재 확률 " + oneDecimal(d.userAttackDamageCriticalRate() + 0.1 * level) +
               "%\r\n<color=yellow>레벨 업 시 +0.1% 증가</color>";
    }
}

void refreshSkillRows(UiManagerScript& hud, const DataManager& data, const StringDataScript* tables) {
    const std::vector<SkillStringData>* skills = tables ? &tables->listSkillStringData : nullptr;
    // The children of a row are found by position: 0 the icon, 1 the level, 2 the name, 3 the
    // description, 4 the price. Reordering them in the scene sends texts to the wrong labels.
    for (size_t i = 0; i < hud.listSkillItem.size(); ++i) {
        engine::GameObject* row = hud.listSkillItem[i];
        if (!row) continue;
        engine::GameObject* icon = row->child(0);
        // Set before the table is looked at, so the icons appear even in a scene without skill
        // data.
        if (auto* image = icon ? icon->getComponent<engine::Image>() : nullptr; image && i < hud.listSkillImage.size())
            image->setSprite(hud.listSkillImage[i]);
        // With no table entry the row keeps the texts it already has.
        if (!skills || i >= skills->size()) continue;
        const SkillStringData& skill = (*skills)[i];
        setText(textOfChild(row, 2), skill.name);
        // Levels are asked for only up to kSkillCount; a table row beyond that gets its icon and
        // name and nothing else.
        if (i >= static_cast<size_t>(DataManager::kSkillCount)) continue;

        // Row 0 is skill id 1.
        const int level = data.skillLevel(static_cast<int>(i) + 1);
        // At its cap a skill has no price left: the forge's own cap is what the row shows.
        const bool atCap = level >= skill.maxLv;
        // The price is asked for at the present level, and only below the cap, so priceAt is not
        // called with a level at or past maxLv.
        setText(textOfChild(row, 4), atCap ? std::string(kSkillAtCap) : std::to_string(skill.priceAt(level)));
        // Two digits at least: level 7 reads LV.07.
        setText(textOfChild(row, 1), "LV." + engine::formatNumber(level, "00"));
        setText(textOfChild(row, 3), skill.desc + skillValueText(data, i, level));
    }
}

// Opens the cells of the swords reached so far: id 3 opens cells 0, 1 and 2. Later cells are left
// as they stand, not locked again. An id beyond the list simply opens the whole list.
void unlockSwordBook(const UiManagerScript& hud, const DataManager& data) {
    const int64_t swordId = data.userSwordId();
    for (size_t i = 0; i < hud.listSwordItem.size() && int64_t(i) + 1 <= swordId; ++i) {
        engine::GameObject* cell = hud.listSwordItem[i];
        if (!cell) continue;
        // The object to show sits one level deeper, as the first child of the cell's first child;
        // the cell's second child is hidden in exchange.
        engine::GameObject* frame = cell->child(0);
        setActive(frame ? frame->child(0) : nullptr, true);
        setActive(cell->child(1), false);
    }
}

// The detail popup of the sword book entry at index; a failure leaves what was already written.
void refreshSwordDetail(UiManagerScript& hud, const StringDataScript* tables, size_t index) {
    try {
        if (!tables) throw std::runtime_error("no sword table in the scene");
        // at throws for an index outside the table, so a bad index ends in the catch below, like a
        // missing table, before any label is written.
        const SwordStringData& sword = tables->listSwordStringData.at(index);
        setText(hud.txtSwordDetailName, sword.name);
        // The picture names count from 1: index 0 loads "sword origin/1".
        if (hud.imgSwordDetailImage) hud.imgSwordDetailImage->setSprite("sword origin/" + std::to_string(index + 1));
        // The level cap is looked up by the sword's own id, not by its place in the table.
        setText(hud.txtSwordDetailDesc, "Defense Power : " + grouped(sword.atkDamage) + "\r\nNeed Hammering Count : " +
                                            grouped(sword.touchCount) + "\r\nMax Level : " + grouped(swordLevelCap(sword.id)) +
                                            "\r\n↓↓ Story ↓↓\r\n" + sword.story);
    } catch (const std::exception& failure) {
        hud.runtime().log().tagged("1012", [&] { return std::string("8 error : ") + failure.what(); });
    }
}

void refreshRaidSwords(const UiManagerScript& hud, const DataManager& data) {
    if (!hud.raidSwordsParent) return;
    // Ids count from 1, so id 4 leaves three swords behind: children 0 to 2 show, and the child of
    // the current sword stays hidden. At id 1 none show.
    const int64_t leftBehind = int64_t{data.userSwordId()} - 1;
    for (size_t i = 0; i < hud.raidSwordsParent->childCount(); ++i)
        hud.raidSwordsParent->child(i)->setActive(int64_t(i) < leftBehind);
}

// Shown once when the buff starts and hidden once when it ends, so a running fire animation is
// not restarted by every refresh.
void refreshBuffMarker(UiManagerScript& hud, const DataManager& data) {
    if (!hud.fireAnim) return;
    const bool buff = data.isRemainAdsBuffTime;
    // The marker's own active state serves as the memory of the last refresh, so nothing else
    // should switch it. The button picture changes only along with it.
    if (buff == hud.fireAnim->activeSelf()) return;
    hud.fireAnim->setActive(buff);
    if (hud.btnBuffBackImage) hud.btnBuffBackImage->setSprite(buff ? hud.buffOn : hud.buffOff);
}

void refreshPowerLines(UiManagerScript& hud, const DataManager& data) {
    const bool buff = data.isRemainAdsBuffTime;
    const bool spirit2 = data.isBuySpirit_2();
    const auto* func = hud.scene().instance<Func>();
    // Ownership is part of the test, so the panel stays off and the factor stays 1 for a player
    // without the spirit.
    const bool spirit2Acting = spirit2 && func && func->isSpirit2Action();
    setActive(hud.muyanBackPanal, spirit2Acting);

    // Owning spirit 2 doubles every blow, and triples it while the spirit acts.
    const int64_t factor = !spirit2 ? 1 : spirit2Acting ? 3 : 2;
    // The skill level is added before multiplying: a base of 10 with level 5 gives 15, shown as 30
    // with the spirit owned and 45 while it acts. The first operand is widened, so the whole sum
    // is done in 64 bits.
    const int64_t manual = (int64_t{data.manualHammering()} + data.userSkillID_01Lv()) * factor;
    const int64_t automatic = (int64_t{data.autoHammering()} + data.userSkillID_05Lv()) * factor;
    const std::string buffTag = std::string("<color=red> (Buff)</color>") + (spirit2 ? "<color=yellow>(Ridav)</color>" : "");
    const std::string spiritTag = spirit2 ? "<color=yellow> (Ridav)</color>" : "";

    // During the buff the number comes from DataManager's display value as it is; manual and its
    // factor serve only the unbuffed line.
    setText(hud.txtManualHammeringPower,
            "Manual Hammering Power : " +
                (buff ? grouped(data.manualHammering_uiDisplay()) + buffTag : std::to_string(manual) + spiritTag));
    setText(hud.txtAutoHammeringPower,
            "Auto Hammering Power : " +
                (buff ? grouped(data.autoHammering_uiDisplay()) + buffTag : grouped(automatic) + spiritTag));
}

void refreshForgeHud(UiManagerScript& hud, const DataManager& data) {
    // Run as a routine because the method waits after it has set the sprite.
    hud.startRoutine(hud.coChangeMainSwordImage());
    // Counts down from a fixed 2 by 0.1 per level: level 5 shows 1.50.
    setText(hud.txtAutoSecTerm, engine::formatNumber(2 - 0.1 * data.userSkillID_03Lv(), "0.00") + "/sec");
    refreshBuffMarker(hud, data);
    // The first sprite is for on, the second for off. Both must be there, or the button keeps the
    // picture it has.
    if (hud.imgBtnAutoHammering && hud.listBtnAuto.size() >= 2)
        hud.imgBtnAutoHammering->setSprite(hud.listBtnAuto[data.isAutoHammering() ? 0 : 1]);

    const SwordStringData* sword = currentSword(hud, data);
    // Without a sword row the name is empty, and the label still shows the level.
    const std::string name = sword ? sword->name : std::string();
    setText(hud.txtSwordLvAndName, "+" + std::to_string(data.userSwordLv()) + " " + name);
    if (const auto* tables = hud.scene().instance<StringDataScript>())
        hud.runtime().log().info([&] {
            return "sword count : " + std::to_string(tables->listSwordStringData.size()) +
                   ", lv : " + std::to_string(data.userSwordLv()) + ", id : " + std::to_string(data.userSwordId()) +
                   ", name : " + name;
        });

    refreshPowerLines(hud, data);
    setText(hud.txtAttackDamage, "Defense Power : " + (data.isRemainAdsBuffTime
                                                           ? grouped(data.attackDamage_uiDisplay()) + "<color=red> (Buff)</color>"
                                                           : grouped(data.attackDamage())));
    // The last two look up their own data and have their own conditions; the second does nothing
    // unless the forge page is open with no popup.
    hud.RemainTouchRefresh();
    hud.RefreshDisplayRemainDateTime();
}

void refreshRaidPage(UiManagerScript& hud, const DataManager& data) {
    refreshRaidSwords(hud, data);
    // Both modes write the same name, status and bar, so just one of the two refreshes may run;
    // the last to run would win.
    const bool endless = data.isInfinityRaid();
    setActive(hud.infinityIcon, endless);
    if (endless)
        hud.InfinityStatusRefresh();
    else
        hud.RemainMonsterHpRefresh();
    setActive(hud.badgeSet, endless);
    setActive(hud.roadmap, true);
}

}  // namespace

void UiManagerScript::awake() {
    // Registered before the operations, so other components can find this one through the scene.
    scene().registerInstance(*this);
    auto& operations = runtime().service<engine::Operations>();
    operations.add<int>(*this, "UiManagerScript.PageLoadUiRefresh", [this](int code) { PageLoadUiRefresh(code); });
    operations.add<>(*this, "UiManagerScript.RemainTouchRefresh", [this] { RemainTouchRefresh(); });
    operations.add<>(*this, "UiManagerScript.RemainMonsterHpRefresh", [this] { RemainMonsterHpRefresh(); });
    operations.add<>(*this, "UiManagerScript.RefreshBossMonsterObject", [this] { RefreshBossMonsterObject(); });
    operations.add<>(*this, "UiManagerScript.InfinityStatusRefresh", [this] { InfinityStatusRefresh(); });
    operations.add<>(*this, "UiManagerScript.InfinityJustTotalDamRefresh", [this] { InfinityJustTotalDamRefresh(); });
    operations.add<>(*this, "UiManagerScript.BuffOnlyUiRefresh", [this] { BuffOnlyUiRefresh(); });
    operations.add<>(*this, "UiManagerScript.BugInit", [this] { BugInit(); });
    operations.add<>(*this, "UiManagerScript.RefreshDisplayRemainDateTime", [this] { RefreshDisplayRemainDateTime(); });
}

// The buff marker, its button picture, the spirit panel and the buff clock are not required here;
// the code that writes them does nothing when they are null.
void UiManagerScript::checkScene(engine::SceneCheck& check) const {
    check.require(*this, "txtMedalAmount", txtMedalAmount);
    check.require(*this, "txtGemAmount", txtGemAmount);
    check.require(*this, "txtAutoSecTerm", txtAutoSecTerm);
    check.require(*this, "imgBtnAutoHammering", imgBtnAutoHammering);
    // refreshForgeHud picks index 0 or 1 from this list.
    if (listBtnAuto.size() < 2) check.fail(*this, "listBtnAuto needs the on and the off sprite");
    check.require(*this, "txtSwordLvAndName", txtSwordLvAndName);
    check.require(*this, "txtManualHammeringPower", txtManualHammeringPower);
    check.require(*this, "txtAutoHammeringPower", txtAutoHammeringPower);
    check.require(*this, "txtAttackDamage", txtAttackDamage);
    check.require(*this, "txtHammeringStatus", txtHammeringStatus);
    check.require(*this, "imgRemainHammeringFill", imgRemainHammeringFill);
    check.require(*this, "imgWorldMainSwordImage", imgWorldMainSwordImage);
    check.requireEach(*this, "listSkillItem", listSkillItem);
    // Icons belong to rows by position, so the two lists have to be equally long.
    if (listSkillImage.size() != listSkillItem.size()) check.fail(*this, "listSkillImage needs an icon for each skill row");
    check.requireEach(*this, "listSwordItem", listSwordItem);
    check.require(*this, "txtSwordDetailName", txtSwordDetailName);
    check.require(*this, "imgSwordDetailImage", imgSwordDetailImage);
    check.require(*this, "txtSwordDetailDesc", txtSwordDetailDesc);
    check.require(*this, "raidSwordsParent", raidSwordsParent);
    check.require(*this, "txtMonsterName", txtMonsterName);
    check.require(*this, "txtMonsterStatus", txtMonsterStatus);
    check.require(*this, "imgRemainMonsterHpFill", imgRemainMonsterHpFill);
    check.requireEach(*this, "listBossObjects", listBossObjects);
    check.require(*this, "txtBadgeAmount", txtBadgeAmount);
    check.require(*this, "badgeSet", badgeSet);
    check.require(*this, "infinityIcon", infinityIcon);
    check.require(*this, "roadmap", roadmap);
}

void UiManagerScript::start() {
    // First of all, because the later refreshes read rows from these tables.
    if (auto* tables = scene().instance<StringDataScript>()) tables->fill();
    if (auto* func = scene().instance<Func>()) func->GetMedal(int32_t{0});
    RefreshDisplayRemainDateTime();
    // Ahead of the first balances and power lines, so a stored count above the present total is
    // already corrected.
    BugInit();
    PageLoadUiRefresh(refresh::Balances);
    PageLoadUiRefresh(refresh::PowerLines);
    // Started last, once the first values are on the screen.
    startRoutine(CoCheckRewardBtnEnable());
}

void UiManagerScript::PageLoadUiRefresh(int page) {
    const auto* data = scene().instance<DataManager>();
    // Applies to every code, including those that do not read the player data themselves.
    if (!data) return;
    // The codes mix refresh constants with Func page numbers in one int, so a new constant must
    // not equal a page handled here; two equal case labels do not compile.
    switch (page) {
    case refresh::ForgeHud:
        refreshForgeHud(*this, *data);
        break;
    case refresh::SkillRows:
        refreshSkillRows(*this, *data, scene().instance<StringDataScript>());
        break;
    case refresh::SwordBook:
        unlockSwordBook(*this, *data);
        break;
    case refresh::SwordDetail:
        // The entry to show is not passed in: bookDetailTossIndex has to be set before this code
        // is sent.
        if (const Func* func = scene().instance<Func>())
            refreshSwordDetail(*this, scene().instance<StringDataScript>(), func->bookDetailTossIndex);
        break;
    case static_cast<int>(Func::PAGE::SHOP):  // pages with nothing to rewrite
    case static_cast<int>(Func::PAGE::POPUPSUCCESS):
    case static_cast<int>(Func::PAGE::POPUPREWARDADS):
        break;
    case refresh::Options:
        if (auto* func = scene().instance<Func>()) func->OptionRefresh();
        break;
    case refresh::RaidPage:
        refreshRaidPage(*this, *data);
        break;
    case refresh::Balances:
        setText(txtMedalAmount, countText(data->goldMedal_new()));
        setText(txtGemAmount, countText(data->gem()));
        break;
    case refresh::PowerLines:
        refreshPowerLines(*this, *data);
        break;
    // An unknown code changes nothing on the screen and leaves only a log line.
    default:
        runtime().log().info("Switch Default");
        break;
    }
}

void UiManagerScript::RemainTouchRefresh() {
    auto* func = scene().instance<Func>();
    const auto* data = scene().instance<DataManager>();
    if (!func || !data) return;
    // The total is worked out afresh while the remainder is stored. With 250 left of 1000 the
    // label reads 250 / 1,000 and the bar stands at 0.25.
    const uint64_t total = func->CalcCurrentTotalTouchCount();
    const uint64_t remain = data->remainHammeringCount();
    const float ratio = fraction(remain, total);
    setText(txtHammeringStatus, countText(remain) + " / " + countText(total));
    setFill(imgRemainHammeringFill, ratio);
    runtime().log().info([&] { return "remain hammering ratio : " + std::to_string(ratio); });
}

void UiManagerScript::RemainMonsterHpRefresh() {
    auto* func = scene().instance<Func>();
    const auto* data = scene().instance<DataManager>();
    const auto* tables = scene().instance<StringDataScript>();
    if (!func || !data || !tables) return;
    const int stage = data->currentStageId();
    const MonsterStringData* monster = rowOf(*this, tables->listMonsterStringData, stage, "stage");
    // Leaves the boss objects untouched as well, since their refresh comes at the end.
    if (!monster) return;
    const uint64_t total = func->CalcCurrentTotalMonsterHp();
    const uint64_t remain = data->remainMonsterHp();
    // The number is the stored stage, while the name comes from the nearest row: with 50 rows,
    // stage 60 shows 60 beside the name of row 50.
    setText(txtMonsterName, "< " + std::to_string(stage) + "단계 >\r\n" + monster->name);
    setText(txtMonsterStatus, countText(remain) + " / " + countText(total));
    setFill(imgRemainMonsterHpFill, fraction(remain, total));
    runtime().log().info([&] { return "monster stage : " + std::to_string(stage); });
    // Keeps the visible boss in step with the name and the bar just written.
    RefreshBossMonsterObject();
}

void UiManagerScript::RefreshBossMonsterObject() {
    const auto* data = scene().instance<DataManager>();
    if (!data) return;
    const int64_t stage = data->currentStageId();
    // Stage 3 shows the object at index 2 and hides the others. A stage with no object hides them
    // all, and currentBossObject then keeps its earlier value. Empty entries are passed over but
    // still count as a stage.
    for (size_t i = 0; i < listBossObjects.size(); ++i) {
        engine::GameObject* boss = listBossObjects[i];
        if (!boss) continue;
        const bool current = int64_t(i) + 1 == stage;
        boss->setActive(current);
        if (current) currentBossObject = boss;
    }
}

void UiManagerScript::InfinityStatusRefresh() {
    const auto* data = scene().instance<DataManager>();
    if (!data) return;
    setText(txtMonsterName,
            "<size=19>< 무한 단계 ></size>\r\n인피니티 큐브\r\n<color=red><size=13>(누적 데미지가 랭킹에 반영될 예정입니다)</size></color>");
    setText(txtMonsterStatus, countText(data->infinityTotalDamage()));
    // This mode shows damage dealt, not health left, so the bar is emptied of what a normal stage
    // may have left in it.
    setFill(imgRemainMonsterHpFill, 0);
    // Still goes by currentStageId, as in the normal stages.
    RefreshBossMonsterObject();
    setText(txtBadgeAmount, countText(data->infinityBadge()));
}

// Rewrites the damage number alone. The name, bar, boss and badges must have been set by
// InfinityStatusRefresh before.
void UiManagerScript::InfinityJustTotalDamRefresh() {
    if (const auto* data = scene().instance<DataManager>()) setText(txtMonsterStatus, countText(data->infinityTotalDamage()));
}

// Rewrites the three power labels without touching the rest of the forge page. They are the same
// labels that refreshForgeHud writes, so whichever runs later decides what is seen.
void UiManagerScript::BuffOnlyUiRefresh() {
    const auto* data = scene().instance<DataManager>();
    if (!data) return;
    const bool buff = data->isRemainAdsBuffTime;
    const bool spirit2 = data->isBuySpirit_2();
    const std::string buffTag = std::string("<color=red> (Buff)</color>") + (spirit2 ? "<color=yellow> (Ridav)</color>" : "");
    const std::string spiritTag = spirit2 ? "<color=orange> (Ridav)</color>" : "";
    const int64_t manual = int64_t{data->manualHammering()} + data->userSkillID_01Lv();
    const int64_t automatic = int64_t{data->autoHammering()} + data->userSkillID_05Lv();

    // Numbers are written without digit grouping here: 1500 stays 1500.
    setText(txtManualHammeringPower,
            "Manual Hammering Power : " + (buff ? std::to_string(data->manualHammering_uiDisplay()) + buffTag
                                                : std::to_string(manual) + spiritTag));
    setText(txtAutoHammeringPower,
            "Auto Hammering Power : " + (buff ? std::to_string(data->autoHammering_uiDisplay()) + buffTag
                                              : std::to_string(automatic) + spiritTag));
    setText(txtAttackDamage, "Defense Power : " + (buff ? std::to_string(data->attackDamage_uiDisplay()) +
                                                              "<color=red> (Buff)</color>"
                                                        : std::to_string(data->attackDamage())));
}

engine::Routine UiManagerScript::coChangeMainSwordImage() {
    // Both are tested before anything is written; without one of them the routine only waits.
    if (const auto* data = scene().instance<DataManager>(); data && imgWorldMainSwordImage) {
        const SwordStringData* sword = currentSword(*this, *data);
        // Uses the id of the row found, so for a stored id outside the table the picture matches
        // the name on the label. The stored id itself serves only when there is no row.
        imgWorldMainSwordImage->setSprite("sword origin/" + std::to_string(sword ? sword->id : data->userSwordId()));
    }
    // The sprite is already set by now; the wait only keeps the routine alive for another 0.3
    // seconds.
    co_await engine::waitSeconds(0.3);
}

// Lowers a stored count that exceeds the present total: with a total of 100, 130 becomes 100 and
// 80 stays. This keeps the bar's ratio from passing 1. Nothing is redrawn, so the label changes at
// the next RemainTouchRefresh.
void UiManagerScript::BugInit() {
    auto* func = scene().instance<Func>();
    auto* data = scene().instance<DataManager>();
    if (!func || !data) return;
    const uint64_t total = func->CalcCurrentTotalTouchCount();
    if (data->remainHammeringCount() > total) data->setRemainHammeringCount(total);
}

void UiManagerScript::RefreshDisplayRemainDateTime() {
    const auto* func = scene().instance<Func>();
    const auto* data = scene().instance<DataManager>();
    if (!func || !data || !txtRemainAdsTime) return;
    // On another page, or under an open popup, the label is left as it was, neither updated nor
    // hidden.
    if (func->currentPage != Func::PAGE::REINFORCE || isPopupOpen(scene())) return;
    engine::GameObject& label = txtRemainAdsTime->gameObject();
    if (!data->isRemainAdsBuffTime) {
        // Hides the whole object, which is why the running case below has to switch it on again.
        label.setActive(false);
        return;
    }
    // A time already past counts as zero, so the clock shows 0m00s and no negative parts.
    const int64_t remain = std::max<int64_t>(0, data->remainDateTime.count());
    // 3725 seconds give 1 hour, 2 minutes and 5 seconds, shown as 1h2m05s; 45 seconds show as
    // 0m45s, with the hour part left out.
    const int64_t hours = remain / 3600 % 24, minutes = remain / 60 % 60, seconds = remain % 60;
    const std::string clock = std::to_string(minutes) + "m" + engine::formatNumber(seconds, "00") + "s";
    label.setActive(true);
    txtRemainAdsTime->setText(hours <= 0 ? clock : std::to_string(hours) + "h" + clock);
}

}  // namespace game
