#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCheck.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElement.h"
#include "game/Func.h"
#include "game/battle/RaidPotionFunctionScript.h"
#include "game/data/DataManager.h"
#include "game/data/Saturating.h"
#include "game/data/StoredRange.h"
#include "game/data/StringDataScript.h"
#include "game/shell/NewPageController.h"
#include "game/shell/UiManagerScript.h"

namespace game {

namespace {

using ValueAndIsCri = Func::ValueAndIsCri;

constexpr int kEndlessStage = kBossStages + 1;
static_assert(kStageIdRange.high == kEndlessStage, "a stored stage reaches the endless raid and no further");
constexpr float kSlowMotion = 0.05f;
constexpr double kSlowMotionSeconds = 3;  // of real time, whatever the frame rate
constexpr float kFadeInSeconds = 2;
constexpr float kBadgeLockSeconds = 3;
constexpr double kRefreshDelaySeconds = 1;
constexpr const char* kVictoryPopup = "Popup Victory Reward";
constexpr std::string_view kBossHit = "hit", kBossIdle = "idle";

// The row of a 1-based id, or none outside the table.
template <class Row>
const Row* rowOf(const std::vector<Row>& rows, int64_t id) {
    return id >= 1 && id <= static_cast<int64_t>(rows.size()) ? &rows[static_cast<size_t>(id - 1)] : nullptr;
}

// The attack a raid sword has at its maximum level. An id outside the table hits for nothing.
uint64_t swordAttackAtMaxLevel(const StringDataScript& tables, int swordId) {
    const SwordStringData* sword = rowOf(tables.listSwordStringData, swordId);
    if (!sword) return 0;
    const auto perLevel = static_cast<int64_t>(static_cast<float>(sword->atkDamage) * 0.1f);
    return nonNegative(sword->atkDamage + int64_t{sword->maxLv} * perLevel);
}

// The creature breathes a share of the player's attack; its row follows the creature's level.
uint64_t creatureAttack(const Func& func, const StringDataScript& tables, const DataManager& dm) {
    const auto& creatures = tables.listCreatureStringData;
    if (creatures.empty()) return 0;
    const size_t row = std::min(static_cast<size_t>(std::max(func.currentCreatureIndex(), 0)), creatures.size() - 1);
    return truncated(creatures[row].hammerPow * static_cast<float>(dm.attackDamage()) / 5);
}

// Steps 2 to 5 of every raid hit: the ad buff, the potions in their order, the critical, and the
// buffed attack the forge HUD shows.
ValueAndIsCri finishHit(Func& func, DataManager& dm, uint64_t value, bool keepsDisplay) {
    if (dm.isRemainAdsBuffTime) value = doubled(value);
    const auto* potions = func.scene().instance<RaidPotionFunctionScript>();
    if (potions) {
        if (potions->isRemainPotion_01_buff) value = scaled(value, potions->fPotion_01_Effect);
        if (potions->isRemainPotion_02_buff) value = scaled(value, potions->fPotion_02_Effect);
        if (potions->isRemainPotion_03_buff) value = scaled(value, potions->fPotion_03_Effect);
    }
    const bool isCri = (potions && potions->isRemainPotion_04_buff) || func.CalcMonsterAttackCritical();
    if (keepsDisplay && dm.isRemainAdsBuffTime && value != dm.attackDamage_uiDisplay()) {
        dm.setAttackDamage_uiDisplay(value);
        if (auto* hud = func.scene().instance<UiManagerScript>()) hud->PageLoadUiRefresh(refresh::ForgeHud);
    }
    return {isCri ? doubled(value) : value, isCri};
}

// The player's hit, or with isAi a raid sword's.
ValueAndIsCri rollHit(Func& func, DataManager& dm, const StringDataScript& tables, bool isAi, int swordId) {
    return isAi ? finishHit(func, dm, swordAttackAtMaxLevel(tables, swordId), false)
                : finishHit(func, dm, dm.attackDamage(), true);
}

// Raid hits count only on the raid page with no popup open.
bool hitsCount(const Func& func) { return func.currentPage == Func::PAGE::RAID && !isPopupOpen(func.scene()); }

// The endless raid adds hits up; reaching the threshold earns a badge, unless one was earned less
// than the lock's time ago, in which case the hit is dropped.
void addToEndlessTotal(Func& func, DataManager& dm, uint64_t value) {
    if (hitsCount(func)) {
        const uint64_t sum = addSaturating(dm.infinityTotalDamage(), value);
        if (sum < Func::value1000kyung) dm.setInfinityTotalDamage(sum);
        else if (!func.lockIncreaseBadge) func.IncreaseBadge(value);
    }
    if (auto* hud = func.scene().instance<UiManagerScript>()) hud->InfinityStatusRefresh();
}

// total + value split into whole thresholds and what is left below one, without wrapping. At
// least one badge: the caller found the threshold reached, and a sum below it leaves nothing.
struct BadgeCount {
    uint64_t badges, remainder;
};
BadgeCount countBadges(uint64_t total, uint64_t value) {
    constexpr uint64_t threshold = Func::value1000kyung;
    uint64_t badges = total / threshold + value / threshold;
    uint64_t remainder = total % threshold + value % threshold;  // below 2 thresholds: no overflow
    if (remainder >= threshold) {
        remainder -= threshold;
        ++badges;
    }
    if (badges == 0) return {1, 0};
    return {badges, remainder};
}

void startDefeat(Func& func);

ValueAndIsCri applyHit(Func& func, DataManager& dm, const ValueAndIsCri& hit) {
    if (dm.isInfinityRaid()) {
        addToEndlessTotal(func, dm, hit.value);
        return hit;
    }
    const uint64_t remain = dm.remainMonsterHp();
    // A killing blow counts on any page and under any popup.
    const uint64_t left = hit.value >= remain ? 0 : hitsCount(func) ? remain - hit.value : remain;
    dm.setRemainMonsterHp(left);
    if (left == 0 && !func.isBossDead) startDefeat(func);
    else func.runtime().log().info([&] { return "remain monster hp : " + std::to_string(left); });
    if (auto* hud = func.scene().instance<UiManagerScript>()) hud->RemainMonsterHpRefresh();
    return hit;
}

// The boss fades out in slow motion; once it is gone the stage advances and it fades back in.
// Timed in real time from the killing frame, so neither that frame's delta (taken before the
// slow-down) nor the frame rate changes how long it lasts.
engine::Routine coDefeat(Func* func, engine::SpriteRenderer* picture) {
    auto& tweens = func->runtime().service<engine::TweenManager>();
    if (picture) tweens.fade(*picture, 0, static_cast<float>(kSlowMotionSeconds)).setUpdate(true);
    co_await engine::waitRealtime(kSlowMotionSeconds);
    if (picture) tweens.fade(*picture, 1, kFadeInSeconds);
    func->startRoutine(func->CoDelayPopupShow());
}

void startDefeat(Func& func) {
    func.isBossDead = true;
    func.runtime().log().tagged("1007", "dm.__remainMonsterHp == 0");
    func.currentCamMode = Func::CAMMODE::CAMMOVING;
    func.runtime().setTimeScale(kSlowMotion);
    func.HitBoss();

    auto* picture = func.mainRaidMonster ? func.mainRaidMonster->getComponent<engine::SpriteRenderer>() : nullptr;
    // Without the picture the sequence still takes its time, so the stage advances all the same.
    if (!picture) func.runtime().log().warning("mainRaidMonster has no sprite to fade");
    func.startRoutine(coDefeat(&func, picture));
}

// The victory popup's two lines and the reward of the boss of that stage.
void payVictory(Func& func, const StringDataScript& tables, int64_t defeatedStage) {
    const MonsterStringData* boss = rowOf(tables.listMonsterStringData, defeatedStage);
    if (!boss) {
        func.runtime().log().warning("no boss of stage " + std::to_string(defeatedStage) + " to reward");
        return;
    }
    const uint64_t reward = nonNegative(boss->reword);
    if (func.txtPopupRewardMonsterClearMonsterName) func.txtPopupRewardMonsterClearMonsterName->setText(boss->name);
    if (func.txtPopupRewardMonsterClearRewardMedal)
        func.txtPopupRewardMonsterClearRewardMedal->setText(engine::formatNumber(reward, "#,###") + "개");
    func.GetMedal(reward);
}

}  // namespace

Func::ValueAndIsCri Func::AttackMonster(bool isAi, int swordId) {
    DataManager& dm = data();
    return applyHit(*this, dm, rollHit(*this, dm, tables(), isAi, swordId));
}

Func::ValueAndIsCri Func::AttackMonsterCreature(bool isAi, int swordId) {
    DataManager& dm = data();
    const StringDataScript& t = tables();
    const uint64_t base = isAi ? swordAttackAtMaxLevel(t, swordId) : creatureAttack(*this, t, dm);
    return applyHit(*this, dm, finishHit(*this, dm, base, false));
}

std::optional<Func::ValueAndIsCri> Func::AttackMonster_ForUiRefresh(bool isAi, int swordId) {
    DataManager& dm = data();
    const ValueAndIsCri hit = rollHit(*this, dm, tables(), isAi, swordId);
    if (dm.isInfinityRaid()) addToEndlessTotal(*this, dm, hit.value);
    return std::nullopt;
}

bool Func::CalcMonsterAttackCritical() {
    const float r = runtime().random().range(0.0f, 100.0f);
    const double threshold = 2 + 0.1 * data().userSkillID_08Lv();
    return r <= static_cast<float>(threshold);
}

void Func::HitBoss() {
    if (isHit) return;
    const UiManagerScript& hud = ui();
    auto* skeleton = hud.currentBossObject ? hud.currentBossObject->getComponent<engine::SkeletonAnimation>() : nullptr;
    if (!skeleton) return;
    engine::AnimationState& state = skeleton->state();
    state.clearTracks();
    state.setAnimation(0, kBossHit, false);
    isHit = true;
    auto subscription = std::make_shared<engine::Signal<engine::TrackEntry&>::Id>();
    *subscription = state.onComplete.subscribe([this, &state, subscription](engine::TrackEntry&) {
        state.onComplete.unsubscribe(*subscription);
        state.setAnimation(0, kBossIdle, true);
        isHit = false;
    });
}

void Func::checkBossAnimations(engine::SceneCheck& check) const {
    const auto* hud = scene().instance<UiManagerScript>();
    if (!hud) return check.fail(*this, "the scene has no UiManagerScript");
    for (const engine::GameObject* boss : hud->listBossObjects)
        if (boss)
            engine::requireAnimations(check, *this, boss->name(), boss->getComponent<engine::SkeletonAnimation>(),
                                      {kBossHit, kBossIdle});
}

void Func::IncreaseBadge(uint64_t value) {
    DataManager& dm = data();
    lockIncreaseBadge = true;
    const auto [earned, remainder] = countBadges(dm.infinityTotalDamage(), value);
    constexpr auto kBadgeCap = static_cast<uint64_t>(std::numeric_limits<int>::max());
    const auto badges = static_cast<uint64_t>(std::max(dm.infinityBadge(), 0));
    dm.setInfinityBadge(static_cast<int>(std::min(kBadgeCap, badges + earned)));
    dm.setInfinityTotalDamage(remainder);
    invoke([this] { DelayLockRealese(); }, kBadgeLockSeconds);
}

void Func::DelayLockRealese() { lockIncreaseBadge = false; }

void Func::CheckInfinityMode() {
    DataManager& dm = data();
    if (dm.currentStageId() > kEndlessStage) dm.setCurrentStageId(kEndlessStage);
    if (dm.currentStageId() > kBossStages) dm.setIsInfinityRaid(true);
}

// There is no boss row for the endless stage (nor for a damaged stage id): its total is 0.
uint64_t Func::CalcCurrentTotalMonsterHp() {
    const MonsterStringData* boss = rowOf(tables().listMonsterStringData, data().currentStageId());
    return boss ? boss->hp : 0;
}

void Func::DelayPopupShow() { startRoutine(CoDelayPopupShow()); }

engine::Routine Func::CoDelayPopupShow() {
    runtime().setTimeScale(1);
    DataManager& dm = data();
    const int64_t stage = std::min<int64_t>(int64_t{dm.currentStageId()} + 1, kEndlessStage);
    dm.setCurrentStageId(static_cast<int>(stage));
    if (stage == kEndlessStage) dm.setIsInfinityRaid(true);
    else dm.setRemainMonsterHp(CalcCurrentTotalMonsterHp());

    const auto popup = static_cast<size_t>(PAGE::POPUPSUCCESS);
    if (popup < pages.size() && pages[popup]) pages[popup]->show();
    payVictory(*this, tables(), stage - 1);

    isBossDead = false;
    // A slide may have arrived, or still run, while the boss died; the forge may be shown.
    currentCamMode = cameraRestMode();
    co_await engine::waitSeconds(kRefreshDelaySeconds);
    ui().PageLoadUiRefresh(refresh::RaidPage);
}

void Func::RewardMonsterClearpopupOnOff(bool onOff) {
    if (currentCamMode == CAMMODE::CAMMOVING) return;
    auto& elements = runtime().service<engine::UiElements>();
    try {
        if (!onOff) {
            elements.hide(kVictoryPopup);
            return;
        }
        elements.show(kVictoryPopup);
    } catch (const engine::UiElementError& missing) {
        runtime().log().warning(missing.what());
        return;
    }
    payVictory(*this, tables(), int64_t{data().currentStageId()} - 1);
}

}  // namespace game
