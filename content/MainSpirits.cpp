/*
 * Builds the four spirits of the forge, plus the button and the question popup that control the
 * fourth. Small functions make the skeleton data, a picture with named clips of motions and timed
 * events, and the state machines of spirits 1 and 3. buildSpirits places the objects and hands
 * their pointers to the SpiritController, Func and UiManagerScript. It reads things that must
 * exist by then: the forge page in func.pages, the koon popup under the canvas and the Creature in
 * the scene. Spirits 1 to 3 and the fever blaze are left inactive.
 */
#include <memory>
#include <string>

#include "content/MainSceneParts.h"
#include "content/MainSceneValues.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/Text.h"
#include "game/Func.h"
#include "game/companions/AnimationStateScripts.h"
#include "game/companions/Creature.h"
#include "game/companions/ArrowScript.h"
#include "game/companions/KoonButtonScript.h"
#include "game/companions/SpiritAi.h"
#include "game/companions/SpiritController.h"
#include "game/shell/UiManagerScript.h"

namespace content::mainscene {

namespace {

using engine::AnimationClip;
using engine::GameObject;
using engine::MotionChannel;
using engine::MotionWave;
using engine::SkeletonData;
using engine::Vec2;
using engine::Vec3;
namespace motion = engine::motion;

// A tilt that rises and falls back `cycles` times over the clip (a blow, a bow drawn up or down).
MotionChannel tilt(float degrees, float cycles = 1) { return {MotionWave::Pulse, cycles, {.rotation = degrees}}; }

// Clip names act as keys: the startingAnimation values set further down ("idle", "burn") have to
// match a clip given here letter for letter. The pivot defaults to the centre of the picture;
// spirits 2 and 4 pass {0.5, 0.1} instead, so their blows turn and squash about a point away from
// the middle.
std::shared_ptr<SkeletonData> skeleton(const std::string& name, const std::string& picture,
                                       std::initializer_list<AnimationClip> clips, Vec2 pivot = {0.5f, 0.5f}) {
    auto data = std::make_shared<SkeletonData>(name, picture, pivot);
    for (const AnimationClip& clip : clips) data->addClip(clip);
    return data;
}

// Spirit 1 bobs as it floats, spins once for its second idle and hops with a golden flash to cheer.
std::shared_ptr<SkeletonData> luckySpirit() {
    // The idle clip loops, while "idle2" and "action" leave loop unset. The durations come from
    // the shared spirits constants, so a change of timing belongs there and not in this list.
    return skeleton("spirit 1", "companions/spirit_1",
                    {{.name = "idle", .duration = spirits::kIdleSeconds, .loop = true,
                      .motion = {motion::bob(0.06f), motion::breathe(0.03f)}},
                     {.name = "idle2", .duration = spirits::kIdle2Seconds,
                      .motion = {motion::shake(16, 2), motion::squash(0.08f, 2)}},
                     {.name = "action", .duration = spirits::kCheerSeconds,
                      .motion = {motion::lunge({0, 0.28f}), motion::squash(-0.1f),
                                 motion::flash({1, 0.92f, 0.55f})}}});
}

// Spirit 2 taps the anvil as it idles and hammers three times, glowing, in its action phase.
std::shared_ptr<SkeletonData> smithSpirit() {
    // The action clip is a named variable, not part of the list below, because its events are
    // filled in by a loop. That has to be finished before the clip is put in the list passed to
    // skeleton.
    AnimationClip action{.name = "acition", .duration = spirits::kSmithActionSeconds,
                         .motion = {tilt(-16, 3), motion::squash(0.09f, 3), motion::flash({1, 0.7f, 0.4f})}};
    // One sound event is added for each time in kSmithActionStrikesAt. The tilt and squash above
    // run 3 cycles by a literal, so changing the number of strikes means changing both the array
    // and those cycles to keep sound and blow together.
    for (float at : spirits::kSmithActionStrikesAt) action.events.push_back({"sound_acition", at});
    return skeleton("spirit 2", "companions/spirit_2",
                    {{.name = "idle", .duration = spirits::kSmithIdleSeconds, .loop = true,
                      .events = {{"sound_idle", spirits::kSmithStrikeAt}},
                      .motion = {tilt(-9), motion::squash(0.04f), motion::bob(0.015f, 2)}},
                     action},
                    {0.5f, 0.1f});
}

// Spirit 3 draws its bow up, level or down and springs back from the shot.
std::shared_ptr<SkeletonData> archerSpirit() {
    // The three shots differ only in name and aim: 16 degrees, 0 or -16. With an aim of 0 the tilt
    // adds nothing, and the level shot is just the backward lunge and the squash. The names match
    // the states that archerStates adds.
    auto shot = [](const char* name, float aim) {
        return AnimationClip{.name = name, .duration = spirits::kShotSeconds,
                             .motion = {tilt(aim), motion::lunge({-0.12f, 0}), motion::squash(0.05f)}};
    };
    return skeleton("spirit 3", "companions/spirit_3",
                    {{.name = "idle", .duration = spirits::kIdleSeconds, .loop = true,
                      .motion = {motion::bob(0.035f), motion::breathe(0.02f)}},
                     shot("top_attack", 16), shot("mid_attack", 0), shot("bot_attack", -16)});
}

// Spirit 4 breathes while it rests; switched on it slams its mallet down on the shield in a loop.
std::shared_ptr<SkeletonData> koonSpirit() {
    // Both clips loop, so whichever is playing goes on until something switches it. The strike's
    // sound is an event inside "hit", which ties it to the moment kKoonStrikeAt of that clip.
    return skeleton("spirit 4", "companions/spirit_4",
                    {{.name = "idle", .duration = spirits::kKoonIdleSeconds, .loop = true,
                      .motion = {motion::breathe(0.04f), motion::bob(0.01f)}},
                     {.name = "hit", .duration = spirits::kKoonStrikeSeconds, .loop = true,
                      .events = {{"sound/koon", spirits::kKoonStrikeAt}},
                      .motion = {tilt(20), motion::squash(0.12f), motion::lunge({-0.08f, -0.05f})}}},
                    {0.5f, 0.1f});
}

// Sets what the four spirits have in common: "idle" as the first clip and one sorting order. The
// reference it returns lets the caller override these, as buildSpirits does for the archer by
// clearing the starting clip.
engine::SkeletonAnimation& spirit(Builder& b, GameObject& parent, const std::string& name, Vec3 position,
                                  std::shared_ptr<SkeletonData> data, Vec2 size) {
    GameObject& o = b.object(name, &parent, position);
    auto& s = o.addComponent<engine::SkeletonAnimation>(std::move(data), size);
    s.startingAnimation = "idle";
    s.setSortingOrder(spirits::kSorting);
    return s;
}

// The archer's state machine: its states play its clips, so the machine shows what it last did.
void archerStates(GameObject& archer) {
    // Each state is paired with a script that is given the same name, so renaming a state means
    // renaming it in both calls. No transitions are added here, unlike in luckyStates.
    auto& machine = archer.addComponent<engine::Animator>();
    machine.addState("Idle");
    archer.addComponent<game::IdleScript>("Idle");
    machine.addState("top_attack");
    archer.addComponent<game::AtkTopScript>("top_attack");
    machine.addState("mid_attack");
    archer.addComponent<game::AtkMidScript>("mid_attack");
    machine.addState("bot_attack");
    archer.addComponent<game::AtkBotScript>("bot_attack");
}

// sp1: spirit 1 idles until its cheer's trigger takes it to "Action".
engine::Animator& luckyStates(GameObject& lucky) {
    auto& machine = lucky.addComponent<engine::Animator>();
    machine.addState("Idle");
    lucky.addComponent<game::IdleScript>("Idle");
    machine.addState("Action");
    machine.addTransition({.to = "Action", .trigger = "action"});
    return machine;
}

// The blaze of spirit 2's fever; the power-line refresh shows it for the phase.
GameObject& fever(Builder& b) {
    auto data = skeleton("spirit 2 fever", "companions/spirit2_fever",
                         {{.name = "burn", .duration = spirits::kFeverSeconds, .loop = true,
                           .motion = {motion::breathe(0.06f), motion::shake(4, 1)}}});
    // The blaze gets no parent, so the scale of the "Forge Spirits" layer does not apply to it.
    // Its position and size are therefore on another scale than those of spirit 2, which stands
    // inside that layer.
    GameObject& o = b.object("muyanBackPanal", nullptr, spirits::kFeverPosition);
    auto& blaze = o.addComponent<engine::SkeletonAnimation>(std::move(data), spirits::kFeverSize);
    blaze.startingAnimation = "burn";
    blaze.setSortingOrder(spirits::kFeverSorting);
    o.setActive(false);
    return o;
}

// The prefab is a function that dresses an empty root object, and it captures nothing, so it can
// be run again for every arrow wanted.
engine::Prefab arrow() {
    return [](GameObject& root) {
        root.addComponent<engine::SpriteRenderer>("companions/arrow", spirits::kArrowSize)
            .setSortingOrder(spirits::kArrowSorting);
        root.addComponent<game::ArrowScript>();
    };
}

// The spirit-4 button of the forge page and what the question it opens offers: wake the koon, put it
// to sleep, or close with the cross.
void buildKoonControls(Builder& b, GameObject& canvas, game::Func& func, game::SpiritController& spirits) {
    // pages must already hold the forge page: at() throws if the index is out of range, and the
    // entry is dereferenced without a null check.
    GameObject& forgePage = func.pages.at(static_cast<size_t>(game::Func::PAGE::REINFORCE))->gameObject();
    // The button itself is drawn with zero alpha and only supplies the area that takes the press.
    // What the player sees is the plate below, a child of the button with a size of its own.
    auto& button = b.button("btnKoon", &forgePage,
                            {.position = spirits::kKoonButtonPosition, .size = spirits::kKoonButtonSize,
                             .colour = engine::Color::rgb(0x000000, 0)});
    // A corner radius of half the height rounds the ends fully: a plate 40 high gets a radius of
    // 20.
    GameObject& plate = rimmedPanel(b, "btnKoon Plate", &button.gameObject(), spirits::kKoonPlatePosition,
                                    spirits::kKoonPlateSize, colors::kCounterBack, colors::kCounterEdge,
                                    spirits::kKoonPlateSize.y / 2)
                            .gameObject();
    b.text("btnKoon Text", &plate,
           {.position = {}, .size = spirits::kKoonPlateSize, .text = std::string(spirits::kKoonLabel),
            .fontSize = fonts::kPageLabel, .colour = style::kGold})
        .bold = true;
    auto& script = button.gameObject().addComponent<game::KoonButtonScript>();
    button.onClick.bind({"KoonButtonScript.ClickBtnKoon", {}, &script});

    // The question popup has to be built before this, because its controls are looked up by path
    // and by name. Renaming any of these objects where they are made breaks the lookup.
    GameObject* panel = canvas.findChild("Popup Spirit4 Koon Activation Ask/Koon Panel");
    GameObject* confirm = panel ? panel->findChild("Koon Confirm") : nullptr;
    GameObject* sleep = panel ? panel->findChild("Koon Cancel") : nullptr;
    // When panel is null both controls are null too, so past this line panel is known to be set
    // and can be dereferenced for the cross. The button on the forge page is already complete at
    // this point and stays in place even when this returns early.
    if (!confirm || !sleep) return;  // the scene check reports the question's missing controls
    confirm->getComponent<engine::Button>()->onClick.bind({"SpiritController.Spirit4Activation", {}, &spirits});
    sleep->getComponent<engine::Button>()->onClick.bind({"SpiritController.Spirit4DisActivation", {}, &spirits});
    // The label is optional: without it the button keeps its binding and only the wording stays as
    // it was.
    if (auto* label = sleep->findChild("Koon Cancel Text")) label->getComponent<engine::Text>()->setText(
        std::string(spirits::kKoonSleep));
    // Half the question's size less the inset puts the cross in the corner, measured from the
    // centre. A 600 by 400 question with an inset of 40 both ways would give (260, 160).
    closeButton(b, *panel, "Koon Close",
                {popups::kQuestionSize.x / 2 - popups::kCloseInset.x, popups::kQuestionSize.y / 2 - popups::kCloseInset.y},
                true);
}

}  // namespace

void buildSpirits(Builder& b, GameObject& canvas, game::Func& func, game::UiManagerScript& hud) {
    GameObject& layer = b.object("Forge Spirits");
    // Everything parented to this layer has its position and size multiplied by kPixel. Objects
    // made without the layer as parent, such as arrowParent and the fever blaze, are not scaled.
    layer.transform().setLocalScale(Vec3::one() * spirits::kPixel);
    auto& controller = layer.addComponent<game::SpiritController>();

    // Spirit 1 sits at the origin of this home object, so its local position is its offset from
    // home and it can move without losing the place to return to.
    GameObject& home = b.object("Spirit 1 Home", &layer, spirits::kLuckyHome);
    engine::SkeletonAnimation& lucky = spirit(b, home, "goSpirit1", {}, luckySpirit(), spirits::kLuckySize);
    controller.skelAniSpirit1 = &lucky;
    controller.sp1 = &luckyStates(lucky.gameObject());
    lucky.gameObject().addComponent<game::Spirit1AiMotionScript>();
    controller.goSpirit1 = &lucky.gameObject();

    engine::SkeletonAnimation& smith =
        spirit(b, layer, "goSpirit2", spirits::kSmithPosition, smithSpirit(), spirits::kSmithSize);
    smith.gameObject().addComponent<game::Spirit2AiMotionScript>();
    controller.skelAniSpirit2 = &smith;
    controller.goSpirit2 = &smith.gameObject();
    hud.muyanBackPanal = &fever(b);

    engine::SkeletonAnimation& archer =
        spirit(b, layer, "goSpirit3", spirits::kArcherPosition, archerSpirit(), spirits::kArcherSize);
    archer.flipX = true;  // it faces the bats in the middle
    // spirit() has just set this to "idle". It is cleared so that the skeleton does not start a
    // clip of its own beside the one the machine's state plays.
    archer.startingAnimation.clear();  // its state machine starts it
    archerStates(archer.gameObject());
    archer.gameObject().addComponent<game::Spirit3AiMotionScript>();
    controller.skelAniSpirit3 = &archer;
    controller.goSpirit3 = &archer.gameObject();
    // The shot point is a child of the archer and moves with it. The arrows' parent is a root
    // object, so whatever is put under it takes neither the archer's movement nor the layer's
    // scale.
    func.shotPoint = &b.object("shotPoint", &archer.gameObject(), spirits::kShotPoint);
    func.arrowParent = &b.object("arrowParent");
    func.arrow = arrow();

    // Spirit 4 is known to the controller only by its skeleton. It is not in the list of objects
    // switched off below, so it stays active from the start.
    controller.skelAniSpirit4 = &spirit(b, layer, "Spirit 4", spirits::kKoonPosition, koonSpirit(), spirits::kKoonSize);

    // The creature's forms, which the companions built, are the controller's to animate.
    const game::Creature* creature = nullptr;
    // The search goes root by root and stops at the first Creature found. If there is none,
    // creature ends up null and the loop below does not run, which leaves the controller's three
    // form pointers untouched.
    for (const auto& root : b.scene().roots())
        if ((creature = root->getComponentInChildren<game::Creature>(true))) break;
    // Entry 0 fills skelCreature1, entry 1 skelCreature2 and entry 2 skelCreature3. There are
    // three slots, so the creature may have at most three forms unless a field and an entry are
    // added here.
    engine::SkeletonAnimation** forms[] = {&controller.skelCreature1, &controller.skelCreature2,
                                           &controller.skelCreature3};
    for (size_t form = 0; creature && form < creature->creatures.size(); ++form)
        if (GameObject* o = creature->creatures[form]) *forms[form] = o->getComponent<engine::SkeletonAnimation>();
    // Owned spirits show on the controller's first frame.
    for (GameObject* owned : {controller.goSpirit1, controller.goSpirit2, controller.goSpirit3}) owned->setActive(false);

    // Comes last because the question's buttons bind to the controller made above.
    buildKoonControls(b, canvas, func, controller);
}

}  // namespace content::mainscene
