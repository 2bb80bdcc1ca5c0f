/*
 * Turns touch gestures and calls from outside into blows on the forge or the boss. While enabled,
 * the component listens to the recogniser: HandleTap picks the target by page and game state, and
 * HandleSwipe feeds the secret code window. The hit methods do not depend on a tap. A blow has two
 * steps throughout: a Func method strikes and returns a ValueAndIsCri, which is then handed to a
 * second Func method with the point at which to show it.
 */
#include "game/forge/TouchManager.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Viewport.h"
#include "engine/ui/UiSoundPlayer.h"
#include "game/Func.h"
#include "game/battle/GaugeBerserkereScript.h"
#include "game/events/HiddenRewardScript.h"
#include "game/shell/NewPageController.h"

namespace game {

namespace {

std::string describe(engine::Vec2 p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ")";
    return out.str();
}

std::string describe(const engine::TapGesture& tap) {
    std::ostringstream out;
    out << "tap of touch " << tap.touchId << " from " << describe(tap.position) << " to "
        << describe(tap.endPosition) << " in " << tap.duration << " s";
    return out.str();
}

// The forge takes hits on its own page, at normal speed (not paused, not slowed) with no popup open.
bool forgeTakesHits(const Func& func) {
    return func.currentPage == Func::PAGE::REINFORCE && func.runtime().timeScale() == 1 &&
           !isPopupOpen(func.scene());
}

// The boss takes taps on its page while it lives, at normal speed with no popup open.
bool raidTakesTaps(const Func& func) {
    return func.currentPage == Func::PAGE::RAID && !func.isBossDead && func.runtime().timeScale() == 1 &&
           !isPopupOpen(func.scene());
}

// Does nothing in a scene without a gauge, so callers need not test for one.
void countOnBerserkerGauge(const TouchManager& touch) {
    if (auto* gauge = touch.scene().instance<GaugeBerserkereScript>()) gauge->IncreseBerserkerCount();
}

// A spirit-driven blow on the forge, shown at the named place of the scene.
void spiritHit(const TouchManager& touch, const char* place, Func::ValueAndIsCri (Func::*hammer)(),
               void (Func::*show)(engine::Vec3, Func::ValueAndIsCri)) {
    Func* func = touch.scene().instance<Func>();
    if (!func || !forgeTakesHits(*func)) return;
    // The blow is struck before its place is looked up, so a missing scene object costs only the
    // display and not the hit. The two member pointers let different spirits share these checks.
    const Func::ValueAndIsCri r = (func->*hammer)();
    if (engine::GameObject* at = touch.scene().find(place)) (func->*show)(at->transform().position(), r);
    else touch.runtime().log().warning(std::string("no scene object '") + place + "' to show a spirit hit at");
}

}  // namespace

void TouchManager::awake() { scene().registerInstance(*this); }

void TouchManager::onEnable() {
    engine::GestureRecognizer& gestures = runtime().service<engine::Input>().gestures();
    // This class reads the three settings only here, so a change made while it is enabled waits
    // for the next onEnable.
    gestures.setSettings({minSwipeLength, longTapDuration, eightDirections});
    tapSubscription_ = gestures.onTap.subscribe([this](const engine::TapGesture& tap) { HandleTap(tap); });
    longTapSubscription_ = gestures.onLongTap.subscribe([this](const engine::TapGesture& tap) { HandleLongTap(tap); });
    swipeSubscription_ = gestures.onSwipe.subscribe([this](const engine::SwipeGesture& swipe) { HandleSwipe(swipe); });
}

// The handlers capture this component, so they must be removed with the ids kept by onEnable.
// Otherwise gestures would still reach it while it is disabled, and a second onEnable would make
// each gesture count twice.
void TouchManager::onDisable() {
    engine::GestureRecognizer& gestures = runtime().service<engine::Input>().gestures();
    gestures.onTap.unsubscribe(tapSubscription_);
    gestures.onLongTap.unsubscribe(longTapSubscription_);
    gestures.onSwipe.unsubscribe(swipeSubscription_);
}

void TouchManager::HandleTap(const engine::TapGesture& tap) {
    if (!debug) return;
    engine::Log& log = runtime().log();
    log.info([&] { return "[TouchManager] HandleTap: " + describe(tap); });
    log.info([&] { return "Touch End Position" + describe(tap.endPosition); });

    // The band is measured on the game's area, wherever a tall or wide screen puts it.
    const engine::Vec2 at = engine::Viewport::fit(runtime().screenSize()).screenToLogical(tap.endPosition);
    constexpr float kWidth = engine::Viewport::kLogicalWidth, kHeight = engine::Viewport::kLogicalHeight;
    // Both height limits are exclusive: on an area 1000 high, 200 and 700 are refused while 201
    // and 699 count. The width test refuses touches beside the game's area, but its edges still
    // count.
    if (at.x < 0 || at.x > kWidth || at.y <= 0.2f * kHeight || at.y >= 0.7f * kHeight) return;

    Func* func = scene().instance<Func>();
    if (!func) return;
    if (forgeTakesHits(*func)) {
        log.info("in1");
        const Func::ValueAndIsCri r = func->Hammering(false);
        // The effect receives the raw screen point. The logical point serves only for the band
        // test above.
        func->GenEffectAndDamageInMainSword_Vector2(tap.endPosition, r);
    }
    if (raidTakesTaps(*func)) {
        log.info("in2");
        countOnBerserkerGauge(*this);
        const Func::ValueAndIsCri r = func->AttackMonster(false, 1);
        func->GenEffectAndDamageUserInRaidVector2(tap.endPosition, r);
    }
}

void TouchManager::HandleLongTap(const engine::TapGesture& tap) {
    if (debug) runtime().log().info([&] { return "[TouchManager] HandleLongTap: " + describe(tap); });
}

void TouchManager::HandleSwipe(const engine::SwipeGesture& swipe) {
    runtime().log().tagged(
        "1108", [&] { return std::string("swipe direction : ") + engine::directionName(swipe.direction); });
    const Func* func = scene().instance<Func>();
    auto* hidden = scene().instance<HiddenRewardScript>();
    // Unlike forgeTakesHits, this does not test the time scale, so codes can also be swiped while
    // the game runs slowed.
    if (!func || !hidden || func->currentPage != Func::PAGE::REINFORCE || isPopupOpen(scene())) return;
    // The secret codes: Up opens the window, Left and Right are recorded, Down judges; diagonals mean
    // nothing. Each word has its sound, of the same name in lower case.
    using engine::SwipeDirection;
    const SwipeDirection direction = swipe.direction;
    // With eightDirections on, a diagonal can arrive here. Without this filter it would reach the
    // last branch below and be recorded as part of a code.
    if (direction != SwipeDirection::Up && direction != SwipeDirection::Down && direction != SwipeDirection::Left &&
        direction != SwipeDirection::Right)
        return;
    const std::string word = engine::directionName(direction);
    runtime().log().tagged("11082", word);
    // Works on a copy because InputGesture below needs the word with its capital letter.
    std::string sound = word;
    // The parameter is an unsigned char because std::tolower is undefined for negative char values
    // other than EOF.
    std::transform(sound.begin(), sound.end(), sound.begin(), [](unsigned char c) { return std::tolower(c); });
    runtime().service<engine::UiSoundPlayer>().play(sound);
    if (direction == SwipeDirection::Up) hidden->StartInputGesture();
    else if (direction == SwipeDirection::Down) hidden->FinishInputAndJudgmentGesture();
    else hidden->InputGesture(word);
}

void TouchManager::KoonHit() {
    spiritHit(*this, "koon hammering pos", &Func::KoonHammering, &Func::GenEffectAndDamageInMainSword_Koon);
}

void TouchManager::CreatureHit() {
    spiritHit(*this, "creature hammering pos", &Func::CreatureHammering, &Func::GenEffectAndDamageInMainSword_Creature);
}

void TouchManager::CreatureRaidHit() {
    runtime().log().tagged("0114", "CreatureRaidHit");
    ShotCreature();
}

// Unlike spiritHit, this tests neither the page nor popups nor the time scale, so a call strikes
// whenever Func is present. It does not count on the berserker gauge either.
void TouchManager::ShotCreature() {
    Func* func = scene().instance<Func>();
    if (!func) return;
    const Func::ValueAndIsCri r = func->AttackMonsterCreature(false, 1);
    if (engine::GameObject* at = scene().find("creature hammering pos"))
        func->GenEffectAndDamageCreatureInRaid_Vector3(at->transform().position(), r);
    else
        runtime().log().warning("no scene object 'creature hammering pos' to show the creature's raid hit at");
}

// Strikes as a raid tap does, including the count on the gauge, but at a world point and without
// the checks of raidTakesTaps.
void TouchManager::Shot(engine::Vec3 position) {
    Func* func = scene().instance<Func>();
    if (!func) return;
    countOnBerserkerGauge(*this);
    const Func::ValueAndIsCri r = func->AttackMonster(false, 1);
    // The gauge is read only after the count and the attack, so the state they leave behind
    // decides whether the aimed effect is shown. Without a gauge the plain one is used.
    const auto* gauge = scene().instance<GaugeBerserkereScript>();
    if (gauge && gauge->isBerserker) func->GenEffectAndDamageAiInRaid_Vector3_Aim(position, r);
    else func->GenEffectAndDamageAiInRaid_Vector3(position, r);
}

}  // namespace game
