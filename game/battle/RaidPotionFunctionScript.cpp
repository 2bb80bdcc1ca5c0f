/*
 * Sells the four raid potions for medals, spends them on use and runs one countdown per potion.
 * Counts held live in DataManager, while time left and the running flags live in this component. A
 * click goes through SpendPotion, adds time and starts a routine unless one is running; the
 * routine owns the flag, the backdrop and the time label until the time is used up. Potion numbers
 * run from 1 to 4, and potion() maps a number to its fields.
 */
#include "game/battle/RaidPotionFunctionScript.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCheck.h"
#include "engine/core/StateSchema.h"
#include "engine/render/Renderable.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSoundPlayer.h"
#include "game/Func.h"
#include "game/data/DataManager.h"
#include "game/shell/SoundManager.h"

namespace game {

namespace {

// Getters and setters are indexed by potion number − 1, so both tables must keep the same order.
constexpr std::array<int (DataManager::*)() const, RaidPotionFunctionScript::potionCount> kHeld{
    &DataManager::potion_01, &DataManager::potion_02, &DataManager::potion_03, &DataManager::potion_04};
constexpr std::array<void (DataManager::*)(const int&), RaidPotionFunctionScript::potionCount> kSetHeld{
    &DataManager::setPotion_01, &DataManager::setPotion_02, &DataManager::setPotion_03, &DataManager::setPotion_04};

constexpr float kShopScrollSeconds = 0.5f;
constexpr std::string_view kPotionSound = "potion";

bool isPotionNumber(int potionNum) { return potionNum >= 1 && potionNum <= RaidPotionFunctionScript::potionCount; }

size_t indexOf(int potionNum) { return static_cast<size_t>(potionNum - 1); }

void setActive(engine::GameObject* object, bool active) {
    if (object) object->setActive(active);
}

void setText(engine::Text* label, std::string text) {
    if (label) label->setText(std::move(text));
}

// The managers the potions work with are part of every main scene; a scene without one is built wrong.
template <class T>
T& required(const engine::Scene& scene, const char* name) {
    // A missing manager throws here instead of being skipped as missing labels are, since buying
    // or using a potion makes no sense without the player's state.
    if (T* found = scene.instance<T>()) return *found;
    throw std::logic_error(std::string("the scene has no ") + name + " for RaidPotionFunctionScript");
}

DataManager& playerState(const engine::Scene& scene) { return required<DataManager>(scene, "DataManager"); }

Func& central(const engine::Scene& scene) { return required<Func>(scene, "Func"); }

}  // namespace

int RaidPotionFunctionScript::potionsHeld(const DataManager& dm, int potionNum) {
    // The range check comes first because the table lookup itself has none.
    return isPotionNumber(potionNum) ? (dm.*kHeld[indexOf(potionNum)])() : 0;
}

void RaidPotionFunctionScript::checkScene(engine::SceneCheck& check) const {
    check.require(*this, "txtRemainBuff_potion_01_Time", txtRemainBuff_potion_01_Time);
    check.require(*this, "txtRemainBuff_potion_02_Time", txtRemainBuff_potion_02_Time);
    check.require(*this, "txtRemainBuff_potion_03_Time", txtRemainBuff_potion_03_Time);
    check.require(*this, "txtRemainBuff_potion_04_Time", txtRemainBuff_potion_04_Time);
    check.require(*this, "txtRemainBuff_potion_01_EA", txtRemainBuff_potion_01_EA);
    check.require(*this, "txtRemainBuff_potion_02_EA", txtRemainBuff_potion_02_EA);
    check.require(*this, "txtRemainBuff_potion_03_EA", txtRemainBuff_potion_03_EA);
    check.require(*this, "txtRemainBuff_potion_04_EA", txtRemainBuff_potion_04_EA);
    check.require(*this, "bgPotion_01", bgPotion_01);
    check.require(*this, "bgPotion_02", bgPotion_02);
    check.require(*this, "bgPotion_03", bgPotion_03);
    check.require(*this, "bgPotion_04", bgPotion_04);
    check.require(*this, "rtContent", rtContent);
    engine::requireSound(check, *this, kPotionSound);
}

void RaidPotionFunctionScript::awake() {
    scene().registerInstance(*this);
    auto& ops = runtime().service<engine::Operations>();
    ops.add<int>(*this, "RaidPotionFunctionScript.BuyPotion", [this](int potionNum) { BuyPotion(potionNum); });
    ops.add(*this, "RaidPotionFunctionScript.ClickUsePotion_01", [this] { ClickUsePotion_01(); });
    ops.add(*this, "RaidPotionFunctionScript.ClickUsePotion_02", [this] { ClickUsePotion_02(); });
    ops.add(*this, "RaidPotionFunctionScript.ClickUsePotion_03", [this] { ClickUsePotion_03(); });
    ops.add(*this, "RaidPotionFunctionScript.ClickUsePotion_04", [this] { ClickUsePotion_04(); });
    ops.add<int>(*this, "RaidPotionFunctionScript.UiRefresh", [this](int potionNum) { UiRefresh(potionNum); });
    ops.add(*this, "RaidPotionFunctionScript.GoShop", [this] { GoShop(); });

    // Tools read the flags among the run-time state; once this scene is gone they read false.
    auto& schema = runtime().service<engine::StateSchema>();
    // The lambda keeps a pointer to the flag inside this component. The lifetime test stands
    // before the read, so the pointer is not followed once the object is gone.
    for (int n = 1; n <= potionCount; ++n)
        schema.addField("isRemainPotion_0" + std::to_string(n) + "_buff",
                        [flag = &potion(n).isRemain, life = gameObject().lifetime()]() -> engine::StateValue {
                            return !life.expired() && *flag;
                        });
}

void RaidPotionFunctionScript::start() {
    for (int n = 1; n <= potionCount; ++n) UiRefresh(n);
}

// Bundles one potion's fields. The flag, routine handle and time are references, so writing
// through the returned copy changes the component itself; the labels and backdrop are plain
// pointer copies.
RaidPotionFunctionScript::Potion RaidPotionFunctionScript::potion(int potionNum) {
    switch (potionNum) {
        case 1: return {isRemainPotion_01_buff, coCoPotion_01_Buff, remainTimePotion_01, txtRemainBuff_potion_01_Time,
                        txtRemainBuff_potion_01_EA, bgPotion_01};
        case 2: return {isRemainPotion_02_buff, coCoPotion_02_Buff, remainTimePotion_02, txtRemainBuff_potion_02_Time,
                        txtRemainBuff_potion_02_EA, bgPotion_02};
        case 3: return {isRemainPotion_03_buff, coCoPotion_03_Buff, remainTimePotion_03, txtRemainBuff_potion_03_Time,
                        txtRemainBuff_potion_03_EA, bgPotion_03};
        case 4: return {isRemainPotion_04_buff, coCoPotion_04_Buff, remainTimePotion_04, txtRemainBuff_potion_04_Time,
                        txtRemainBuff_potion_04_EA, bgPotion_04};
    }
    // Callers that take a number from outside check it first, so only a wrong number inside this
    // class ends up here.
    throw std::out_of_range("no potion " + std::to_string(potionNum));
}

void RaidPotionFunctionScript::BuyPotion(int potionNum) {
    if (!isPotionNumber(potionNum)) return;
    // Payment comes before the count goes up, so a refused purchase changes nothing. Potion 2, for
    // example, needs 1000 medals.
    if (!SpendMedal(potionPrices[indexOf(potionNum)])) return;
    DataManager& dm = playerState(scene());
    // A stored count at the top of the range stays there rather than wrapping negative.
    const int held = potionsHeld(dm, potionNum);
    (dm.*kSetHeld[indexOf(potionNum)])(held == std::numeric_limits<int>::max() ? held : held + 1);
    UiRefresh(potionNum);
}

// Returns true only when the medals were taken; otherwise the balance is untouched and the refusal
// sound plays if there is a SoundManager.
bool RaidPotionFunctionScript::SpendMedal(int spendMedalAmount) {
    // Compared as unsigned 64-bit, as the balance is: a negative amount is never affordable.
    if (playerState(scene()).goldMedal_new() < static_cast<uint64_t>(int64_t{spendMedalAmount})) {
        if (auto* sound = scene().instance<SoundManager>()) sound->NotEnoughMedalSound();
        return false;
    }
    // Spending is a negative gain: a price of 300 passes -300.
    central(scene()).GetMedal(int32_t{-spendMedalAmount});
    runtime().service<engine::UiSoundPlayer>().play(kPotionSound, 0.5f);
    return true;
}

// Takes one potion from the stock. With none held it opens the shop and returns false, while a
// number out of range returns false and leaves the page alone.
bool RaidPotionFunctionScript::SpendPotion(int potionNum) {
    if (!isPotionNumber(potionNum)) return false;
    DataManager& dm = playerState(scene());
    const int held = potionsHeld(dm, potionNum);
    if (held >= 1) {
        (dm.*kSetHeld[indexOf(potionNum)])(held - 1);
        return true;
    }
    GoShop();
    return false;
}

void RaidPotionFunctionScript::ClickUsePotion_01() { ClickUsePotion(1); }
void RaidPotionFunctionScript::ClickUsePotion_02() { ClickUsePotion(2); }
void RaidPotionFunctionScript::ClickUsePotion_03() { ClickUsePotion(3); }
void RaidPotionFunctionScript::ClickUsePotion_04() { ClickUsePotion(4); }

void RaidPotionFunctionScript::ClickUsePotion(int potionNum) {
    if (!SpendPotion(potionNum)) return;
    runtime().service<engine::UiSoundPlayer>().play(kPotionSound);
    // p refers to the component's fields, so the new time is seen by a routine already counting
    // down.
    Potion p = potion(potionNum);
    // With 12 seconds left and an iBuffTime of 30, the sum below is 42. A running routine shows
    // the new time and count at its next tick, which is why no refresh is needed here.
    const bool wasRunning = p.isRemain;
    // Saturating: uses beyond the range of the timer add nothing more, and time left is never negative.
    p.remainTime = static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{p.remainTime} + iBuffTime, 0, std::numeric_limits<int32_t>::max()));
    // A running timer only gets longer.
    if (!wasRunning) StartPotionBuff(potionNum);
}

// These start the countdown from the time already stored; they neither spend a potion nor add
// seconds.
void RaidPotionFunctionScript::StartPotion_01_Buff() { StartPotionBuff(1); }
void RaidPotionFunctionScript::StartPotion_02_Buff() { StartPotionBuff(2); }
void RaidPotionFunctionScript::StartPotion_03_Buff() { StartPotionBuff(3); }
void RaidPotionFunctionScript::StartPotion_04_Buff() { StartPotionBuff(4); }

void RaidPotionFunctionScript::StartPotionBuff(int potionNum) {
    Potion p = potion(potionNum);
    // Two routines on one potion would each take a second off per second, so the old one stops
    // before its handle is replaced.
    if (p.coBuff) stopRoutine(p.coBuff);
    p.coBuff = startRoutine(CoPotionBuff(potionNum));
}

// A routine started directly from one of these is not kept in the potion's handle, so
// StartPotionBuff could not stop it.
engine::Routine RaidPotionFunctionScript::CoPotion_01_Buff() { return CoPotionBuff(1); }
engine::Routine RaidPotionFunctionScript::CoPotion_02_Buff() { return CoPotionBuff(2); }
engine::Routine RaidPotionFunctionScript::CoPotion_03_Buff() { return CoPotionBuff(3); }
engine::Routine RaidPotionFunctionScript::CoPotion_04_Buff() { return CoPotionBuff(4); }

// Real time: the boss-defeat slow motion and a paused game do not stretch a potion.
engine::Routine RaidPotionFunctionScript::CoPotionBuff(int potionNum) {
    // The references stay bound across each wait, so time added by a click meanwhile counts at the
    // next check.
    Potion p = potion(potionNum);
    while (true) {
        // Flag and backdrop are set before the first wait, so the buff applies from the start. A
        // time of 3 shows 3, 2 and 1, then ends after the third wait.
        p.isRemain = true;
        setActive(p.bg, true);
        UiRefresh(potionNum);
        co_await engine::waitRealtime(1);
        p.remainTime -= 1;
        if (p.remainTime <= 0) break;
    }
    // A countdown started with no time left reaches -1 here; zero lets the next use add its full
    // time.
    p.remainTime = 0;
    p.isRemain = false;
    setActive(p.bg, false);
    // The loop ends without another UiRefresh, so the last "1 Sec" has to be cleared here.
    setText(p.txtTime, "");
}

void RaidPotionFunctionScript::UiRefresh(int potionNum) {
    if (!isPotionNumber(potionNum)) return;
    const Potion p = potion(potionNum);
    // The time label stays blank unless the buff is running, even if seconds are stored.
    setText(p.txtTime, p.isRemain ? std::to_string(p.remainTime) + " Sec" : "");
    setText(p.txtEA, std::to_string(potionsHeld(playerState(scene()), potionNum)) + "개");
}

// Reached by its own operation and by using a potion that has run out. The page changes even when
// there is no content to scroll.
void RaidPotionFunctionScript::GoShop() {
    central(scene()).ChangePage(Func::PAGE::SHOP);
    if (!rtContent) return;
    // Slides the content to the potion offers over half a second.
    runtime()
        .service<engine::TweenManager>()
        .localMoveY(rtContent->gameObject(), shopPotionSectionY, kShopScrollSeconds)
        .setEase(engine::Ease::InCirc);
}

}  // namespace game
