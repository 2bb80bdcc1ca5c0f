

/*
 * Turns motion requests for four spirits and three creature forms into clips on their skeletons,
 * and turns events inside those clips into sounds, hits and medal payments. The action methods
 * emit a type and a motion on OnMotionChangeEvent; SpiritAnimChange then plays the matching clip,
 * and HandleOnComplete restarts the timer that brings spirits 1 to 3 back to idle. Clip events
 * arrive in AnimationState_Event, which weighs the current page and open popups before acting.
 * Requests move nothing until start has subscribed both receivers. Clip, event and sound names are
 * plain strings repeated in checkScene, so both places must change together.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCheck.h"
#include "engine/ui/UiSoundPlayer.h"
#include "game/Func.h"
#include "game/companions/SpiritController.h"
#include "game/data/DataManager.h"
#include "game/forge/TouchManager.h"
#include "game/shell/NewPageController.h"
#include <array>
#include <string>

namespace game {

namespace {

using Type = SpiritController::SPIRIT_TYPE;
using Motion = SpiritController::SPIRIT_MOTION;

// Spirits 1 to 3 go back to idle this long (scaled) after their last motion request.
constexpr double kReturnToIdleSeconds = 1.5;
// Default for the local play helper; the hammerHit sound bypasses that helper and so doesn't use
// it.
constexpr float kSoundVolume = 0.5f;
// Unsigned to match the 64-bit medal count it is compared with; payKoonStrike converts it to a
// signed type before negating it.
constexpr uint64_t kKoonStrikePrice = 100;

// The name serves twice in SpiritAnimChange: first as a state of the skeleton's Animator,
// otherwise as a clip on track 0. The loop flag counts only in the second case, because a state
// machine is given the name alone.
struct Clip {
    Type type;
    Motion motion;
    const char* name;
    bool loop;
};

// What each motion plays on track 0; pairs not listed do nothing. The creature's actions return
// to a looping idle when they end.
constexpr auto kClips = std::to_array<Clip>({
    {Type::SPIRIT1, Motion::ACTION, "action", false},
    {Type::SPIRIT1, Motion::IDLE2, "idle2", false},
    {Type::SPIRIT1, Motion::IDLE, "idle", false},
    {Type::SPIRIT2, Motion::ACTION, "acition", false},
    {Type::SPIRIT2, Motion::IDLE, "idle", false},
    {Type::SPIRIT3, Motion::IDLE, "idle", false},
    {Type::SPIRIT3, Motion::TOP_ATTACK, "top_attack", false},
    {Type::SPIRIT3, Motion::MID_ATTACK, "mid_attack", false},
    {Type::SPIRIT3, Motion::BOT_ATTACK, "bot_attack", false},
    {Type::SPIRIT4, Motion::HIT, "hit", true},
    {Type::SPIRIT4, Motion::IDLE, "idle", true},
    {Type::SPIRIT_CREATURE_1, Motion::ACTION1, "action1", false},
    {Type::SPIRIT_CREATURE_1, Motion::ACTION2, "action2", false},
    {Type::SPIRIT_CREATURE_1, Motion::IDLE, "idle", true},
    {Type::SPIRIT_CREATURE_2, Motion::ACTION1, "action1", false},
    {Type::SPIRIT_CREATURE_2, Motion::ACTION2, "action2", false},
    {Type::SPIRIT_CREATURE_2, Motion::IDLE, "idle", true},
    {Type::SPIRIT_CREATURE_3, Motion::ACTION1, "action1", false},
    {Type::SPIRIT_CREATURE_3, Motion::ACTION2, "action2", false},
    {Type::SPIRIT_CREATURE_3, Motion::IDLE, "idle", true},
});

// The first match wins, so a type and motion pair should have one row. SPIRIT4 with ACTION has
// none, for example: the result is null and SpiritAnimChange leaves the running clip alone.
const Clip* clipOf(Type type, Motion motion) {
    for (const Clip& clip : kClips)
        if (clip.type == type && clip.motion == motion) return &clip;
    return nullptr;
}

bool isCreature(Type type) {
    return type == Type::SPIRIT_CREATURE_1 || type == Type::SPIRIT_CREATURE_2 || type == Type::SPIRIT_CREATURE_3;
}

void play(engine::Runtime& runtime, const char* sound, float volume = kSoundVolume) {
    runtime.service<engine::UiSoundPlayer>().play(sound, volume);
}

}  // namespace

// Registering the instance is what lets Func::SpiritRefresh find this component through the scene.
// The operations wrap the same public methods that code calls, so both routes end in the same
// motion request.
void SpiritController::awake() {
    scene().registerInstance(*this);
    auto& ops = runtime().service<engine::Operations>();
    ops.add(*this, "SpiritController.IsBuySpirits", [this] { IsBuySpirits(); });
    ops.add(*this, "SpiritController.S1_Action", [this] { S1_Action(); });
    ops.add(*this, "SpiritController.S1_Idle2", [this] { S1_Idle2(); });
    ops.add(*this, "SpiritController.S2_Action", [this] { S2_Action(); });
    ops.add(*this, "SpiritController.TopShot", [this] { TopShot(); });
    ops.add(*this, "SpiritController.MidShot", [this] { MidShot(); });
    ops.add(*this, "SpiritController.BotShot", [this] { BotShot(); });
    ops.add(*this, "SpiritController.Spirit4Activation", [this] { Spirit4Activation(); });
    ops.add(*this, "SpiritController.Spirit4DisActivation", [this] { Spirit4DisActivation(); });
    ops.add<bool>(*this, "SpiritController.ChangeActivationSpirit4",
                  [this](bool isActivation) { ChangeActivationSpirit4(isActivation); });

}

// Ownership is applied first, so the spirits are shown or hidden correctly even when the skeleton
// loop further down ends start-up early.
void SpiritController::start() {
    IsBuySpirits();
    // Spirits 1 and 3 have no events that act.
    for (engine::SkeletonAnimation* skeleton : {skelAniSpirit2, skelAniSpirit4, skelCreature1, skelCreature2, skelCreature3})
        if (skeleton)
            skeleton->state().onEvent.subscribe(
                [this](engine::TrackEntry& entry, const engine::AnimationEvent& e) { AnimationState_Event(entry, e); });
    // All seven skeletons must be set and valid before the motion receivers are subscribed; the
    // first one that isn't ends start-up here.
    for (engine::SkeletonAnimation* skeleton : {skelAniSpirit1, skelAniSpirit2, skelAniSpirit3, skelAniSpirit4,
                                                skelCreature1, skelCreature2, skelCreature3}) {
        if (!skeleton) return;
        skeleton->initialize(false);
        if (!skeleton->valid()) return;
    }
    // Clearing first keeps each receiver subscribed once. The clip change goes in before the idle
    // timer, so a request starts its motion and then the countdown that ends it.
    OnMotionChangeEvent.clear();
    OnMotionChangeEvent.subscribe([this](Type type, Motion motion) { SpiritAnimChange(type, motion); });
    OnMotionChangeEvent.subscribe([this](Type type, Motion motion) { HandleOnComplete(type, motion); });
}

// The animation lists mirror kClips and the event lists mirror the names compared in
// AnimationState_Event. The spelling "acition" has to agree with the skeleton data in all of these
// places, so changing one alone breaks the match.
void SpiritController::checkScene(engine::SceneCheck& check) const {
    using engine::requireAnimations;
    requireAnimations(check, *this, "skelAniSpirit1", skelAniSpirit1, {"idle", "idle2", "action"});
    requireAnimations(check, *this, "skelAniSpirit2", skelAniSpirit2, {"idle", "acition"},
                      {"sound_idle", "sound_acition"});
    requireAnimations(check, *this, "skelAniSpirit3", skelAniSpirit3, {"idle", "top_attack", "mid_attack", "bot_attack"});
    requireAnimations(check, *this, "skelAniSpirit4", skelAniSpirit4, {"idle", "hit"}, {"sound/koon"});
    requireAnimations(check, *this, "skelCreature1", skelCreature1, {"idle", "action1", "action2"}, {"fireHit", "hammerHit"});
    requireAnimations(check, *this, "skelCreature2", skelCreature2, {"idle", "action1", "action2"}, {"fireHit", "hammerHit"});
    requireAnimations(check, *this, "skelCreature3", skelCreature3, {"idle", "action1", "action2"}, {"fireHit", "hammerHit"});
    // These are the sounds the handlers play by name; a new sound belongs here too, so that a
    // missing one shows up in the check.
    for (const char* sound : {"star_01", "arrow", "hammer_01", "hammer_02", "koon", "hammer"})
        engine::requireSound(check, *this, sound);
    check.require(*this, "goSpirit1", goSpirit1);
    check.require(*this, "goSpirit2", goSpirit2);
    check.require(*this, "goSpirit3", goSpirit3);
    check.require(*this, "sp1", sp1);
}

// Without a DataManager nothing changes, so the objects keep the active state they had. The
// snowman is refreshed through Func, which may be absent.
void SpiritController::IsBuySpirits() {
    const auto* data = scene().instance<DataManager>();
    if (!data) return;
    if (goSpirit1) goSpirit1->setActive(data->isBuySpirit_1());
    if (goSpirit2) goSpirit2->setActive(data->isBuySpirit_2());
    if (goSpirit3) goSpirit3->setActive(data->isBuySpirit_3());
    if (auto* func = scene().instance<Func>()) func->SnowmanRefresh();
}

// A member of Func defined beside the class it forwards to; in a scene without a SpiritController
// it does nothing.
void Func::SpiritRefresh() {
    if (auto* spirits = scene().instance<SpiritController>()) spirits->IsBuySpirits();
}

void SpiritController::request(Type type, Motion motion) { OnMotionChangeEvent.emit(type, motion); }

// The trigger on sp1 and the sound don't depend on the motion receivers; only the skeleton's clip
// goes through the request.
void SpiritController::S1_Action() {
    if (sp1) sp1->setTrigger("action");
    play(runtime(), "star_01");
    request(Type::SPIRIT1, Motion::ACTION);
}

void SpiritController::S1_Idle2() { request(Type::SPIRIT1, Motion::IDLE2); }

void SpiritController::S2_Action() { request(Type::SPIRIT2, Motion::ACTION); }

// Shared by the three heights, which differ only in the clip: the arrow sounds at the request, not
// on an animation event.
void SpiritController::shot(Motion motion) {
    play(runtime(), "arrow");
    request(Type::SPIRIT3, motion);
}

void SpiritController::TopShot() { shot(Motion::TOP_ATTACK); }
void SpiritController::MidShot() { shot(Motion::MID_ATTACK); }
void SpiritController::BotShot() { shot(Motion::BOT_ATTACK); }

void SpiritController::Creature1_Action_01_FireBreath() { request(Type::SPIRIT_CREATURE_1, Motion::ACTION1); }
void SpiritController::Creature2_Action_01_FireBreath() { request(Type::SPIRIT_CREATURE_2, Motion::ACTION1); }
void SpiritController::Creature3_Action_01_FireBreath() { request(Type::SPIRIT_CREATURE_3, Motion::ACTION1); }
void SpiritController::Creature1_Action_02_Hammering() { request(Type::SPIRIT_CREATURE_1, Motion::ACTION2); }
void SpiritController::Creature2_Action_02_Hammering() { request(Type::SPIRIT_CREATURE_2, Motion::ACTION2); }
void SpiritController::Creature3_Action_02_Hammering() { request(Type::SPIRIT_CREATURE_3, Motion::ACTION2); }

// HIT loops, so one request keeps spirit 4 striking, with a payment at its "sound/koon" events,
// until an IDLE request replaces the clip.
void SpiritController::ChangeActivationSpirit4(bool isActivation) {
    runtime().log().tagged("0115", isActivation ? "5" : "6");
    request(Type::SPIRIT4, isActivation ? Motion::HIT : Motion::IDLE);
}

void SpiritController::Spirit4Activation() { ChangeActivationSpirit4(true); }

void SpiritController::Spirit4DisActivation() { ChangeActivationSpirit4(false); }

engine::SkeletonAnimation* SpiritController::skeletonOf(Type type) const {
    switch (type) {
        case Type::SPIRIT1: return skelAniSpirit1;
        case Type::SPIRIT2: return skelAniSpirit2;
        case Type::SPIRIT3: return skelAniSpirit3;
        case Type::SPIRIT4: return skelAniSpirit4;
        case Type::SPIRIT_CREATURE_1: return skelCreature1;
        case Type::SPIRIT_CREATURE_2: return skelCreature2;
        case Type::SPIRIT_CREATURE_3: return skelCreature3;
    }
    return nullptr;
}

// Returns the address of the handle so that callers can replace or clear it. Null means no timed
// return: spirit 4 holds its looping clip, and the creatures go back through onComplete.
engine::RoutineHandle* SpiritController::returnToIdleOf(Type type) {
    switch (type) {
        case Type::SPIRIT1: return &coCoToIdle1;
        case Type::SPIRIT2: return &coCoToIdle2;
        case Type::SPIRIT3: return &coCoToIdle3;
        default: return nullptr;
    }
}

void SpiritController::SpiritAnimChange(Type type, Motion motion) {
    const Clip* clip = clipOf(type, motion);
    engine::SkeletonAnimation* skeleton = skeletonOf(type);
    if (!clip || !skeleton) return;
    // A state machine on the skeleton with a state of the clip's name plays it through that state,
    // so the machine follows what the spirit shows.
    if (auto* machine = skeleton->gameObject().getComponent<engine::Animator>(); machine && machine->hasState(clip->name)) {
        machine->play(clip->name);
        return;
    }
    engine::TrackEntry& entry = skeleton->state().setAnimation(0, clip->name, clip->loop);
    // The callback belongs to this one track entry, so a later clip starts without it. Idle is
    // left out because it already loops and would otherwise restart itself on completion.
    if (isCreature(type) && motion != Motion::IDLE)
        entry.onComplete = [skeleton](engine::TrackEntry&) { skeleton->state().setAnimation(0, "idle", true); };
}

// Any motion restarts the wait, so the latest request decides when idle returns: requests at 0 s
// and 1 s give idle at 2.5 s, not at 1.5 s. Without the stop, the first timer would cut the second
// motion short.
void SpiritController::HandleOnComplete(Type type, Motion /*motion*/) {
    engine::RoutineHandle* pending = returnToIdleOf(type);
    if (!pending) return;
    if (*pending) stopRoutine(*pending);
    *pending = startRoutine(CoToIdle(type));
}

engine::Routine SpiritController::CoToIdle(Type type) {
    co_await engine::waitSeconds(kReturnToIdleSeconds);
    // The handle is cleared before the routine ends, so the next request doesn't try to stop a
    // routine that has already finished.
    if (engine::RoutineHandle* pending = returnToIdleOf(type)) *pending = {};
    // Set directly with looping on, unlike the idle rows of spirits 1 to 3 in kClips, so idle
    // repeats until the next request.
    if (engine::SkeletonAnimation* skeleton = skeletonOf(type)) skeleton->state().setAnimation(0, "idle", true);
}

void SpiritController::AnimationState_Event(engine::TrackEntry& /*entry*/, const engine::AnimationEvent& e) {
    runtime().log().info(e.name);
    const Func* func = scene().instance<Func>();
    auto* touch = scene().instance<TouchManager>();
    if (!func || !touch) return;
    // Away from the REINFORCE page, or under a popup, only the creature's fire hit counts. Spirit
    // 4's strikes therefore cost nothing there, and hammer events are dropped without sound.
    if (func->currentPage != Func::PAGE::REINFORCE || isPopupOpen(scene())) {
        if (e.name == "fireHit") touch->CreatureRaidHit();
        return;
    }
    if (e.name == "sound_idle" || e.name == "sound_acition") {
        // Alternates two samples across both events: soundLeft starts false, so the first blow
        // plays "hammer_02", the next "hammer_01", and so on.
        play(runtime(), soundLeft ? "hammer_01" : "hammer_02");
        soundLeft = !soundLeft;
    } else if (e.name == "sound/koon") {
        payKoonStrike();
    } else if (e.name == "hammerHit") {
        runtime().log().tagged("0115", "3");
        runtime().service<engine::UiSoundPlayer>().play("hammer");
        touch->CreatureHit();
    }
}

// One strike of spirit 4: it costs 100 medals, and with fewer it puts spirit 4 to rest instead.
void SpiritController::payKoonStrike() {
    runtime().log().tagged("0115", "1");
    auto* data = scene().instance<DataManager>();
    auto* func = scene().instance<Func>();
    auto* touch = scene().instance<TouchManager>();
    if (!data || !func || !touch) return;
    // Exactly 100 medals still pay for a strike and leave 0; with 99 spirit 4 goes to idle, which
    // ends the looping clip that raises these events.
    if (data->goldMedal_new() < kKoonStrikePrice) {
        runtime().log().tagged("0115", "2");
        ChangeActivationSpirit4(false);
        return;
    }
    // The cast comes before the minus sign: negating the unsigned 100 would wrap to a huge
    // positive number instead of giving -100.
    func->GetMedal(-static_cast<int32_t>(kKoonStrikePrice));
    touch->KoonHit();
    play(runtime(), "koon");
}

}  // namespace game
