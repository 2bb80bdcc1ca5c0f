#pragma once

// The gameplay test scene with the spirit controller: spirits 1 to 4 and the creature's three forms
// as skeletons with short clips and their events, the behaviour components, sp1, spirit 3's arrow
// and a place for bats on the canvas. Spirits 1 to 3 start hidden, as in the game.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "game/companions/AnimationStateScripts.h"
#include "game/companions/ArrowScript.h"
#include "game/companions/SpiritAi.h"
#include "game/companions/SpiritController.h"
#include "game/events/BatEventScript.h"
#include "tests/game/GameTestScene.h"

namespace spirittest {

inline constexpr float kKoonStrikeSeconds = 0.5f;  // one loop of spirit 4's "hit", its strike halfway
inline constexpr float kFireBreathSeconds = 1;     // the creature's "action1" with five "fireHit"

inline engine::AnimationClip clip(const char* name, float seconds, bool loop,
                                  std::vector<engine::AnimationEvent> events = {}) {
    return {name, seconds, loop, std::move(events), {}};
}

inline std::shared_ptr<engine::SkeletonData> skeleton(const char* name, std::vector<engine::AnimationClip> clips) {
    auto data = std::make_shared<engine::SkeletonData>(name);
    for (auto& c : clips) data->addClip(std::move(c));
    return data;
}

inline engine::SkeletonAnimation& skeletonOn(engine::GameObject& o, std::shared_ptr<engine::SkeletonData> data) {
    auto& s = o.addComponent<engine::SkeletonAnimation>(std::move(data));
    s.startingAnimation = "idle";
    return s;
}

// Spirits 1 to 4 with their behaviours and state machines, spirit 3's arrow and their controller,
// added to a test scene being built; spirits 1 to 3 start hidden, as in the game. The creature's forms
// are the skeletons given, or three of the controller's own.
inline game::SpiritController& addSpirits(engine::Scene& s, game::Func& func,
                                         std::array<engine::SkeletonAnimation*, 3> forms = {}) {
    using engine::AnimationEvent;
    engine::GameObject& root = s.createObject("Spirits");
    auto& spirits = root.addComponent<game::SpiritController>();

    engine::GameObject& one = s.createObject("goSpirit1", &root);
    spirits.skelAniSpirit1 = &skeletonOn(one, skeleton("spirit 1", {clip("idle", 1, true), clip("idle2", 1, false),
                                                                   clip("action", 1, false)}));
    spirits.sp1 = &one.addComponent<engine::Animator>();
    spirits.sp1->addState("Idle");
    spirits.sp1->addState("Action");
    spirits.sp1->addTransition({.to = "Action", .trigger = "action"});
    one.addComponent<game::IdleScript>("Idle");
    one.addComponent<game::Spirit1AiMotionScript>();
    spirits.goSpirit1 = &one;

    engine::GameObject& two = s.createObject("goSpirit2", &root);
    spirits.skelAniSpirit2 = &skeletonOn(
        two, skeleton("spirit 2", {clip("idle", 1, true, {AnimationEvent{"sound_idle", 0.5f}}),
                                   clip("acition", 1, false, {AnimationEvent{"sound_acition", 0.5f}})}));
    two.addComponent<game::Spirit2AiMotionScript>();
    spirits.goSpirit2 = &two;

    engine::GameObject& three = s.createObject("goSpirit3", &root);
    spirits.skelAniSpirit3 = &skeletonOn(three, skeleton("spirit 3", {clip("idle", 1, true),
                                                                     clip("top_attack", 0.4f, false),
                                                                     clip("mid_attack", 0.4f, false),
                                                                     clip("bot_attack", 0.4f, false)}));
    auto& archer = three.addComponent<engine::Animator>();
    archer.addState("Idle");
    three.addComponent<game::IdleScript>("Idle");
    for (const char* attack : {"top_attack", "mid_attack", "bot_attack"}) archer.addState(attack);
    three.addComponent<game::AtkTopScript>("top_attack");
    three.addComponent<game::AtkMidScript>("mid_attack");
    three.addComponent<game::AtkBotScript>("bot_attack");
    three.addComponent<game::Spirit3AiMotionScript>();
    spirits.goSpirit3 = &three;
    for (engine::GameObject* spirit : {&one, &two, &three}) spirit->setActive(false);

    engine::GameObject& four = s.createObject("spirit 4", &root);
    spirits.skelAniSpirit4 = &skeletonOn(
        four, skeleton("spirit 4", {clip("idle", 1, true),
                                    clip("hit", kKoonStrikeSeconds, true,
                                         {AnimationEvent{"sound/koon", kKoonStrikeSeconds / 2}})}));

    std::vector<AnimationEvent> fire;
    for (int i = 0; i < 5; ++i) fire.push_back({"fireHit", 0.1f + 0.15f * static_cast<float>(i)});
    for (int i = 0; i < 3; ++i)
        if (!forms[static_cast<size_t>(i)])
            forms[static_cast<size_t>(i)] =
                &skeletonOn(s.createObject("creature " + std::to_string(i + 1), &root),
                            skeleton("creature", {clip("idle", 1, true), clip("action1", kFireBreathSeconds, false, fire),
                                                  clip("action2", 0.6f, false, {{"hammerHit", 0.3f}})}));
    spirits.skelCreature1 = forms[0];
    spirits.skelCreature2 = forms[1];
    spirits.skelCreature3 = forms[2];

    engine::GameObject& shooter = s.createObject("shotPoint");
    shooter.transform().setLocalPosition({2, -2, 0});
    func.shotPoint = &shooter;
    func.arrowParent = &s.createObject("arrowParent");
    func.arrow = [](engine::GameObject& o) { o.addComponent<game::ArrowScript>(); };
    return spirits;
}

// Filled while the scene is built, so constructed before it.
struct SpiritParts {
    game::SpiritController* spirits = nullptr;
    engine::GameObject* batPlace = nullptr;  // bats are its children, as under the event centre
};

struct SpiritTestScene : SpiritParts, gametest::GameTestScene {
    // before: store writes that the first frame must already see.
    explicit SpiritTestScene(std::function<void(engine::SettingsStore&)> before = {})
        : GameTestScene([this, before](engine::Scene& s, GameTestScene& t) {
              if (before) before(s.runtime().store());
              build(s, t);
          }) {}

    std::string clipOf(game::SpiritController::SPIRIT_TYPE type) const {
        engine::TrackEntry* entry = spirits->skeletonOf(type)->state().current(0);
        return entry ? entry->name() + (entry->loop ? " (loop)" : "") : std::string("(none)");
    }

    // A tagged bat at a height above the centre of the screen; a live one darts about and takes taps.
    game::BatEventScript* addBat(float y, int hp = 1000, bool live = true) {
        engine::GameObject& bat = runtime.scene().instantiate(
            [hp, live](engine::GameObject& o) {
                o.setTag("bat");
                o.addComponent<engine::RectTransform>(engine::Vec2{120, 90});
                if (live) o.addComponent<game::BatEventScript>().batHp = hp;
            },
            batPlace, batPlace->transform().position(), {}, "bat");
        bat.transform().setLocalPosition({0, y, 0});
        return bat.getComponent<game::BatEventScript>();
    }

private:
    void build(engine::Scene& s, GameTestScene& t) {
        spirits = &addSpirits(s, *t.func);
        batPlace = &s.createObject("eventPositionCenter", s.find("Canvas"));
        batPlace->addComponent<engine::RectTransform>(engine::Vec2{0, 0});
    }
};

}  // namespace spirittest
