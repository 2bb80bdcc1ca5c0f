#pragma once

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
class GameObject;
class SkeletonAnimation;
class TrackEntry;
struct AnimationEvent;
}  // namespace engine

namespace game {

// The skeletal animations of spirits 1 to 4 and of the creature's three forms: it serves their
// motion requests and turns their animation events into hammer blows, raid hits and sounds.
class SpiritController : public engine::Component {
public:
    enum class SPIRIT_TYPE {
        SPIRIT1 = 0,
        SPIRIT2 = 1,
        SPIRIT3 = 2,
        SPIRIT4 = 3,
        SPIRIT_CREATURE_1 = 4,
        SPIRIT_CREATURE_2 = 5,
        SPIRIT_CREATURE_3 = 6,
    };
    enum class SPIRIT_MOTION {
        IDLE = 0,
        IDLE2 = 1,
        ACTION = 2,
        TOP_ATTACK = 3,
        MID_ATTACK = 4,
        BOT_ATTACK = 5,
        HIT = 6,
        ACTION1 = 7,
        ACTION2 = 8,
    };
    using MotionChangeEventDelegate = engine::Signal<SPIRIT_TYPE, SPIRIT_MOTION>;

    bool isSpirit2Action = false;
    engine::SkeletonAnimation* skelAniSpirit1 = nullptr;
    engine::SkeletonAnimation* skelAniSpirit2 = nullptr;
    engine::SkeletonAnimation* skelAniSpirit3 = nullptr;
    engine::SkeletonAnimation* skelAniSpirit4 = nullptr;
    engine::SkeletonAnimation* skelCreature1 = nullptr;
    engine::SkeletonAnimation* skelCreature2 = nullptr;
    engine::SkeletonAnimation* skelCreature3 = nullptr;
    engine::GameObject* goSpirit1 = nullptr;
    engine::GameObject* goSpirit2 = nullptr;
    engine::GameObject* goSpirit3 = nullptr;
    bool soundLeft = false;
    engine::Animator* sp1 = nullptr;
    // Every motion request goes through it; start-up subscribes SpiritAnimChange, then HandleOnComplete.
    MotionChangeEventDelegate OnMotionChangeEvent;
    engine::RoutineHandle coCoToIdle1;
    engine::RoutineHandle coCoToIdle2;
    engine::RoutineHandle coCoToIdle3;

    // Shows spirits 1 to 3 exactly when owned, and the snowman.
    void IsBuySpirits();

    void S1_Action();
    void S1_Idle2();
    void S2_Action();
    void TopShot();
    void MidShot();
    void BotShot();
    void Creature1_Action_01_FireBreath();
    void Creature2_Action_01_FireBreath();
    void Creature3_Action_01_FireBreath();
    void Creature1_Action_02_Hammering();
    void Creature2_Action_02_Hammering();
    void Creature3_Action_02_Hammering();

    // Spirit 4 on (its looping strikes pay 100 medals each) or off.
    void ChangeActivationSpirit4(bool isActivation);
    void Spirit4Activation();
    void Spirit4DisActivation();

    // The two receivers of a motion request, in this order.
    void SpiritAnimChange(SPIRIT_TYPE type, SPIRIT_MOTION motion);
    void HandleOnComplete(SPIRIT_TYPE type, SPIRIT_MOTION motion);
    engine::Routine CoToIdle(SPIRIT_TYPE type);
    void AnimationState_Event(engine::TrackEntry& entry, const engine::AnimationEvent& e);

    // The skeleton a type animates; null for a type the scene left out.
    engine::SkeletonAnimation* skeletonOf(SPIRIT_TYPE type) const;

    void checkScene(engine::SceneCheck& check) const override;

protected:
    void awake() override;
    void start() override;

private:
    void request(SPIRIT_TYPE type, SPIRIT_MOTION motion);
    void shot(SPIRIT_MOTION motion);
    void payKoonStrike();
    engine::RoutineHandle* returnToIdleOf(SPIRIT_TYPE type);
};

}  // namespace game
