/*
 * Turns forge blows into progress on the stored sword. A blow is rolled for a medal, a critical
 * and its power, then taken off the remaining count kept in DataManager; at zero the sword levels
 * up and the count is refilled. The hammering methods return the value and critical flag, which
 * the GenEffect methods take to draw the hit, so counting and showing stay separate steps. The
 * automatic routine does both in turn. Sword calculations start from the stored id and level
 * clamped to the table, so the new sword must be stored before they run.
 */
#include <algorithm>
#include <array>
#include <limits>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/ui/NumberFormat.h"
#include "game/Func.h"
#include "game/data/DataManager.h"
#include "game/data/Saturating.h"
#include "game/data/StringDataScript.h"
#include "game/forge/ForgeSupport.h"
#include "game/shell/NewPageController.h"
#include "game/shell/UiManagerScript.h"

namespace game {

namespace {

using ValueAndIsCri = Func::ValueAndIsCri;

// Screen points become world points this far in front of the camera.
constexpr float kEffectDepth = 5;
// Lifts the number half a world unit above the hit, so the effect doesn't cover it.
constexpr engine::Vec3 kNumberOffset{0, 0.5f, 0};

// The level cap comes from the id, not from the table's maxLv (they differ for the last sword).
struct LevelCap {
    int lastId;
    int cap;
    const char* log;
};
// Rows must stay in ascending lastId, because the first match wins: id 4 gets cap 5, id 5 falls to
// the next row and gets 10. The closing row matches every int, so the search always finds one and
// its result can be dereferenced.
constexpr std::array kLevelCaps{
    LevelCap{4, 5, "0927 id < 5"},
    LevelCap{42, 10, "0927 id < 43"},
    LevelCap{99, 999, "0927 id < 100"},
    LevelCap{std::numeric_limits<int>::max(), 99'999, "0927 else"},
};

const LevelCap& levelCapOf(int id) {
    return *std::find_if(kLevelCaps.begin(), kLevelCaps.end(), [id](const LevelCap& c) { return id <= c.lastId; });
}

}  // namespace

int swordLevelCap(int swordId) { return levelCapOf(swordId).cap; }

namespace {

// The stored sword, kept inside the table and its cap whatever the store holds.
struct SwordAt {
    int id;
    int level;
};

// Needs a table with at least one row, since the clamp's upper bound may not fall below 1. The id
// is clamped first because the level's cap depends on it: a stored id of 0 reads as sword 1, whose
// level is then held to 0 to 5.
SwordAt currentSword(const DataManager& dm, const StringDataScript& tables) {
    const int id = std::clamp(dm.userSwordId(), 1, static_cast<int>(tables.listSwordStringData.size()));
    return {id, std::clamp(dm.userSwordLv(), 0, levelCapOf(id).cap)};
}

// Ids start at 1 and rows at 0, so sword 1 is row 0; pass an id already clamped by currentSword.
const SwordStringData& rowOf(const StringDataScript& tables, int id) {
    return tables.listSwordStringData[static_cast<size_t>(id - 1)];
}

// A value grows by a truncated share of its base for every level.
uint64_t atLevel(uint64_t base, int level, float sharePerLevel) {
    // The share is truncated before it is multiplied: base 15 at 0.1 gains 1 per level, so level
    // 10 gives 25 rather than 30.
    return base + static_cast<uint64_t>(level) * scaled(base, sharePerLevel);
}

std::string toText(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The rolls of one blow in their order: medal, critical, then the power, doubled when critical.
ValueAndIsCri rollBlow(Func& func, const DataManager& dm, bool isAuto) {
    const uint64_t input = nonNegative(isAuto ? dm.autoHammering() : dm.manualHammering());
    // The medal and critical rolls draw from the same random generator, so swapping these calls
    // changes what a given sequence of draws yields.
    func.IsGetMedal(isAuto);
    const bool isCri = func.CalcHammeringCritical(isAuto);
    const uint64_t power = func.CalcHammering(input, isAuto);
    return {isCri ? doubled(power) : power, isCri};
}

// A blow on the remaining count: the excess beyond it is lost; at zero the sword levels up.
void strike(Func& func, DataManager& dm, UiManagerScript& hud, uint64_t value, bool logs) {
    // Kept for the log line, since the stored count is overwritten next. With 30 remaining, a blow
    // of 50 leaves 0 and the surplus 20 doesn't carry into the next level.
    const uint64_t remain = dm.remainHammeringCount();
    dm.setRemainHammeringCount(subtractSaturating(remain, value));
    if (logs)
        func.runtime().log().tagged("10042", [&] {
            return "remain " + std::to_string(remain) + " - " + std::to_string(value) + " = " +
                   std::to_string(dm.remainHammeringCount());
        });
    // Comes after the log, which reads the count back, and before the HUD refresh, because
    // levelling up refills the count that the HUD should show.
    if (dm.remainHammeringCount() == 0) func.SwordLevelUp();
    hud.RemainTouchRefresh();
}

}  // namespace

Func::ValueAndIsCri Func::Hammering(bool isAuto) {
    const ValueAndIsCri r = rollBlow(*this, data(), isAuto);
    strike(*this, data(), ui(), r.value, true);
    return r;
}

Func::ValueAndIsCri Func::KoonHammering() {
    const ValueAndIsCri blow = rollBlow(*this, data(), false);
    // The factor applies after the critical doubling: a power of 20 that rolls critical becomes
    // 40, then 400.
    const ValueAndIsCri r(blow.value * 10, blow.isCri);
    strike(*this, data(), ui(), r.value, false);
    return r;
}

Func::ValueAndIsCri Func::CreatureHammering() {
    const ValueAndIsCri blow = rollBlow(*this, data(), false);
    const auto& creatures = tables().listCreatureStringData;
    // An index outside the table is pulled to its nearest row: -1 reads the first creature, one
    // past the end reads the last.
    const size_t row = std::min(static_cast<size_t>(std::max(currentCreatureIndex(), 0)), creatures.size() - 1);
    const ValueAndIsCri r(scaled(blow.value, creatures[row].hammerPow), blow.isCri);
    strike(*this, data(), ui(), r.value, false);
    return r;
}

// The skill level is added before the multipliers, so they raise its worth too. Input 10 with
// skill level 5 makes 15, a working brazier 30, an acting spirit 2 90, and the ads buff 180.
uint64_t Func::CalcHammering(uint64_t input, bool isAuto) {
    DataManager& dm = data();
    uint64_t p = input + nonNegative(isAuto ? dm.userSkillID_05Lv() : dm.userSkillID_01Lv());
    if (isBrazierWorking()) p *= 2;
    if (dm.isBuySpirit_2()) p *= isSpirit2Action() ? 3 : 2;  // owning spirit 2 doubles even while it rests
    if (dm.isRemainAdsBuffTime) {
        p *= 2;
        const uint64_t shown = isAuto ? dm.autoHammering_uiDisplay() : dm.manualHammering_uiDisplay();
        // The displayed power is written only while the buff runs, and only when it differs, which
        // spares the store and the HUD a refresh on every blow. It leaves out the critical
        // doubling, which rollBlow applies later.
        if (shown != p) {
            if (isAuto) dm.setAutoHammering_uiDisplay(p);
            else dm.setManualHammering_uiDisplay(p);
            ui().PageLoadUiRefresh(dm.isBuySpirit_2() ? refresh::PowerLines : refresh::ForgeHud);
        }
    }
    return p;
}

bool Func::CalcHammeringCritical(bool isAuto) {
    const DataManager& dm = data();
    const float r = runtime().random().range(0.0f, 100.0f);
    // A percentage: skill level 10 gives 2 for automatic blows and 3 for manual ones.
    const double threshold = isAuto ? 1 + 0.1 * dm.userSkillID_07Lv() : 2 + 0.1 * dm.userSkillID_06Lv();
    return r <= static_cast<float>(threshold);
}

// The rate is a percentage that grows by 0.2 per skill level for automatic blows and 0.5 for
// manual ones. Success only launches coins; the balance isn't changed here.
void Func::IsGetMedal(bool isAuto) {
    const DataManager& dm = data();
    engine::Log& log = runtime().log();
    log.tagged("01132", "???");
    const float rate = isAuto ? dm.autoGetMedalRate() + 0.2f * static_cast<float>(dm.userSkillID_04Lv())
                              : dm.manualGetMedalRate() + 0.5f * static_cast<float>(dm.userSkillID_02Lv());
    const float r = runtime().random().range(0.0f, 100.0f);
    log.tagged("01132", [&] { return "random " + toText(r) + " <= rate " + toText(rate); });
    if (r <= rate) MedalCreatAndMoveToUi();
}

void Func::SwordLevelUp() {
    DataManager& dm = data();
    const StringDataScript& t = tables();
    const SwordAt sword = currentSword(dm, t);
    const LevelCap& cap = levelCapOf(sword.id);
    runtime().log().info(cap.log);

    // Passing the cap moves on to the next sword at level 0: sword 4 at level 5 would reach 6, so
    // it becomes sword 5 at level 0.
    SwordAt next{sword.id, sword.level + 1};
    if (next.level > cap.cap) {
        // The last sword has no successor: it stays at its cap and hammering goes on.
        if (sword.id < static_cast<int>(t.listSwordStringData.size())) next = {sword.id + 1, 0};
        else next.level = cap.cap;
    }
    dm.setUserSwordLv(next.level);
    dm.setUserSwordId(next.id);  // also repairs an id outside the table

    // Both calculations read the sword back from the store, so they must follow the two setters
    // above; run earlier, they would give the old sword's damage and count.
    dm.setAttackDamage(CalcCurrentAttackDamage());
    dm.setRemainHammeringCount(CalcCurrentTotalTouchCount());

    if (next.id == sword.id && next.level == sword.level) {
        // The last sword at its cap: nothing levels up, so no fanfare; the clear reward still comes.
        GetMedal(nonNegative(rowOf(t, sword.id).clearReward));
    } else if (engine::ObjectPool* pool = next.level != 0 ? lvUpPool : idUpPool) {
        // Level 0 occurs only when the sword itself has changed, which is why it selects idUpPool
        // over lvUpPool.
        pool->next({});
    }
    ui().PageLoadUiRefresh(refresh::ForgeHud);
}

uint64_t Func::CalcCurrentAttackDamage() {
    const StringDataScript& t = tables();
    const SwordAt sword = currentSword(data(), t);
    return atLevel(nonNegative(rowOf(t, sword.id).atkDamage), sword.level, 0.1f);
}

// Grows by a twentieth of the base per level, truncated: a base of 30 gains 1 per level, so level
// 4 needs 34.
uint64_t Func::CalcCurrentTotalTouchCount() {
    const StringDataScript& t = tables();
    const SwordAt sword = currentSword(data(), t);
    return atLevel(rowOf(t, sword.id).touchCount, sword.level, 0.05f);
}

// Never returns by itself; it keeps waiting while automatic hammering is off. The base term is
// read once at the start, but the skill level is read on every pass, so an upgrade shortens the
// next wait: a term of 2 s at level 5 waits 1.5 s.
engine::Routine Func::CoAutoHammering() {
    const float term = data().userAutoHammeringSecTerm();
    while (true) {
        const float interval = term + static_cast<float>(data().userSkillID_03Lv() * -0.1);
        runtime().log().tagged("10162", [&] { return "CoAutoHammering term : " + toText(interval) + "sec"; });
        co_await engine::waitRealtime(interval);
        // Checked after the wait, so a blow that falls due under a popup or on another page is
        // dropped, not saved up.
        if (data().isAutoHammering() && currentPage == PAGE::REINFORCE && !isPopupOpen(scene())) {
            hammeringPowerAndIsCri = Hammering(true);
            const engine::Vec2 screen = runtime().screenSize();
            const engine::Vec2 centre{static_cast<float>(static_cast<int>(screen.x) / 2),
                                      static_cast<float>(static_cast<int>(screen.y) / 2)};
            GenEffectAndDamageInMainSword_Vector2(centre, hammeringPowerAndIsCri);
        }
    }
}

// Flips only the stored flag; CoAutoHammering notices it when its current wait ends.
void Func::AutoHammeringToggle() {
    data().setIsAutoHammering(!data().isAutoHammering());
    ui().PageLoadUiRefresh(refresh::ForgeHud);
}

namespace {

// The hit on the forge sword: its shake, the effect and the floating number.
void showHitOnSword(Func& func, engine::Vec3 position, const ValueAndIsCri& r) {
    func.CamShake(shake::ForgeHit);
    if (func.poolMainSwordEffect) func.poolMainSwordEffect->next(position);
    engine::ObjectPool* numbers = r.isCri ? func.poolMainSwordDamageCri : func.poolMainSwordDamage;
    if (!showNumber(numbers, position + kNumberOffset, engine::formatNumber(r.value, "#,###")))
        func.runtime().log().warning("the forge has no floating number to show a blow of " + std::to_string(r.value));
}

bool isRaidShownFreely(const Func& func) {
    return func.currentPage == Func::PAGE::RAID && !isPopupOpen(func.scene());
}

}  // namespace

// Unlike the two variants below, this one still draws the hit while the raid page is shown and
// merely logs it.
void Func::GenEffectAndDamageInMainSword_Vector2(engine::Vec2 screenPosition, ValueAndIsCri r) {
    if (isRaidShownFreely(*this)) runtime().log().tagged("10177", "forge hit while the raid page is shown");
    const engine::Camera* camera = engine::Camera::main(scene());
    if (!camera) {
        runtime().log().warning("no main camera to place the forge hit");
        return;
    }
    showHitOnSword(*this, camera->screenToWorldPoint({screenPosition.x, screenPosition.y, kEffectDepth}), r);
}

// Skips only the drawing, and only when no popup covers the raid page; the blow itself is counted
// in KoonHammering.
void Func::GenEffectAndDamageInMainSword_Koon(engine::Vec3 worldPosition, ValueAndIsCri r) {
    if (!isRaidShownFreely(*this)) showHitOnSword(*this, worldPosition, r);
}

void Func::GenEffectAndDamageInMainSword_Creature(engine::Vec3 worldPosition, ValueAndIsCri r) {
    if (!isRaidShownFreely(*this)) showHitOnSword(*this, worldPosition, r);
}

}  // namespace game
