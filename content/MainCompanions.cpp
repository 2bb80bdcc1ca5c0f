/*
 * Builds the forge's companions: a creature that rides with the camera, the panel that feeds and
 * evolves it, a snowman, falling snow and a brazier button. Pictures are animated through clips of
 * simple motions, and the game components get raw pointers to the objects they show, hide or write
 * to. Buttons reach those components through operations bound by name. The main camera, the forge
 * page and the brazier's question must exist beforehand, and the acting creature is built before
 * the panel because the panel's manager keeps a pointer to it.
 */
#include <memory>
#include <string>

#include "content/MainSceneParts.h"
#include "content/MainSceneValues.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Operations.h"
#include "engine/core/SceneCheck.h"
#include "engine/pool/ObjectPool.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiElement.h"
#include "game/Func.h"
#include "game/companions/BrazierScript.h"
#include "game/companions/Creature.h"
#include "game/companions/CreatureEffects.h"
#include "game/companions/CreatureManager.h"
#include "game/companions/CreatureTweening.h"
#include "game/companions/SnowScript.h"
#include "game/companions/SnowmanScript.h"

namespace content::mainscene {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace motion = engine::motion;

// Opens and closes the creature panel from the forge's creature button and the panel's cross.
class CreaturePanelSwitch : public engine::Component {
public:
    // Set by buildCreaturePanel right after the component is added. It is not owned here.
    engine::UiElement* panel = nullptr;

    // A request made while the camera is moving is dropped, not queued, and that holds for closing
    // as well as opening. Without a Func in the scene the camera test is skipped and the panel
    // still responds.
    void OnOff(bool on) {
        const auto* func = scene().instance<game::Func>();
        if (!panel || (func && func->currentCamMode == game::Func::CAMMODE::CAMMOVING)) return;
        if (on) panel->show();
        else panel->hide();
    }

    // Declares the panel as required, since OnOff would otherwise do nothing and give no sign of
    // why.
    void checkScene(engine::SceneCheck& check) const override { check.require(*this, "panel", panel); }

protected:
    // Registers the operation under the same string that the forge's creature button binds. The
    // two have to match, as the compiler cannot compare them.
    void awake() override {
        runtime().service<engine::Operations>().add<bool>(*this, "CreaturePanelSwitch.OnOff",
                                                          [this](bool on) { OnOff(on); });
    }
};

// A form of the creature: a gentle idle, hammering with the hammer in its right hand and a fire breath
// of five bursts.
std::shared_ptr<const engine::SkeletonData> formSkeleton(int form) {
    // The form number goes straight into the sprite path, so form 2 uses "companions/creature_2".
    // The data is filled in while mutable and then returned as const, so its users cannot alter
    // the clips.
    auto data = std::make_shared<engine::SkeletonData>("creature " + std::to_string(form),
                                                       "companions/creature_" + std::to_string(form));
    // Idle is the one clip here marked as looping. Its name is also what startingAnimation asks
    // for in buildActingCreature, so the two strings must agree.
    data->addClip({.name = "idle", .duration = creature::kIdleSeconds, .loop = true, .motion = motion::idle()});

    // The blow is an event at a set time in the clip, so it stays in step with the animation. Code
    // that listens for it must use the same name, "hammerHit".
    engine::AnimationClip hammering{.name = "action2", .duration = creature::kHammerSeconds,
                                    .events = {{"hammerHit", creature::kHammerHitAt}},
                                    .motion = {motion::squash(0.08f, 2), motion::lunge({0.06f, -0.02f})}};
    // The hammer is a sprite of its own beside the body, with its own pivot, so it can swing
    // through kHammerSwing while the body squashes and lunges.
    hammering.parts.push_back({.sprite = "forge/hammer", .offset = creature::kHammerOffset,
                               .size = creature::kHammerSize, .pivot = creature::kHammerPivot,
                               .motion = {{engine::MotionWave::Pulse, 1, {.rotation = creature::kHammerSwing}}}});
    data->addClip(std::move(hammering));

    engine::AnimationClip breath{.name = "action1", .duration = creature::kBreathSeconds,
                                 .motion = {motion::lunge({-0.05f, 0.03f}), motion::flash(creature::kBreathGlow)}};
    // Adds one "fireHit" event for each time in kFireHitsAt, so adding or removing a time there
    // changes the number of hits in a breath.
    for (float at : creature::kFireHitsAt) breath.events.push_back({"fireHit", at});
    // The flame has its own start and end within the clip, so it need not be there for the whole
    // breath. Changing kFireHitsAt may call for a look at these two times as well.
    breath.parts.push_back({.sprite = "companions/fire_breath", .offset = creature::kFlameOffset,
                            .size = creature::kFlameSize, .pivot = creature::kFlamePivot, .from = creature::kFlameFrom,
                            .to = creature::kFlameTo,
                            .motion = {motion::breathe(0.12f, 7), motion::flash(engine::Color::rgb(0xfff0b0))}});
    data->addClip(std::move(breath));
    return data;
}

// The creature rides with the camera at the pixel scale of the view, so it stands beside the shield
// on the forge and beside the boss on the raid; its hits land where "creature hammering pos" is.
GameObject& buildActingCreature(Builder& b) {
    GameObject& view = b.object("Companion View", &required(b, "Main Camera", "companions"), creature::kViewOffset);
    view.transform().setLocalScale(Vec3::one() * creature::kPixel);
    // The tweening sits on this holder and the creature script on its child, so the holder can be
    // moved without disturbing the creature's own local position. It starts at the height used on
    // the forge.
    GameObject& holder = b.object("Creature Holder", &view, {creature::kHolderX, game::CreatureTweening::kForgeHeight, 0});
    holder.addComponent<game::CreatureTweening>();
    GameObject& acting = b.object("Creature", &holder);
    auto& script = acting.addComponent<game::Creature>();
    // Forms are numbered from 1 but stored from 0, so form 3 lands in creatures[2]. The three
    // share one place under the creature and start inactive, leaving the script to choose which
    // one appears.
    for (int form = 1; form <= 3; ++form) {
        GameObject& o = b.object("Creature Form " + std::to_string(form), &acting);
        auto& skeleton = o.addComponent<engine::SkeletonAnimation>(formSkeleton(form), creature::kFormSize);
        skeleton.startingAnimation = "idle";
        skeleton.setSortingOrder(creature::kSorting);
        skeleton.setAlpha(0);  // it fades in as it appears
        o.setActive(false);
        script.creatures[static_cast<size_t>(form - 1)] = &o;
    }
    // An empty object that marks a point. As a child of the creature it moves along with it, and
    // its name is how other code can find it.
    b.object("creature hammering pos", &acting, creature::kHitOffset);
    acting.setActive(false);  // an egg until it hatches
    return acting;
}

// The snowman has no parent, so it stands at a fixed place in the scene instead of riding with the
// camera like the creature.
void buildSnowman(Builder& b, game::Func& func) {
    // The pivot is a tenth of the way up the picture, so breathing and swaying work from near its
    // base instead of its middle.
    auto data = std::make_shared<engine::SkeletonData>("snowman", "companions/snowman", Vec2{0.5f, 0.1f});
    data->addClip({.name = "idle", .duration = snowman::kIdleSeconds, .loop = true,
                   .motion = {motion::breathe(0.03f), {engine::MotionWave::Swing, 1, {.rotation = 3}}}});
    GameObject& o = b.object("snowman", nullptr, snowman::kPosition);
    auto& skeleton = o.addComponent<engine::SkeletonAnimation>(std::move(data), snowman::kSize);
    skeleton.startingAnimation = "idle";
    skeleton.setSortingOrder(snowman::kSorting);
    o.addComponent<game::SnowmanScript>();
    o.setActive(false);  // shown once bought
    // The object is inactive, so Func keeps this pointer to be able to show it later.
    func.snowman = &o;
}

// Snowflakes falling over the forge page, behind its labels and buttons.
void buildSnow(Builder& b, GameObject& forgePage) {
    // An empty holder of no size groups the flakes, so they can be ordered or hidden together.
    GameObject& snow = b.rect("Snow", &forgePage, {0, 0}, {0, 0});
    // The forge page already has children by now, and a new child would come after them and be
    // drawn on top. Moving the holder to the front of the order puts the snow behind them.
    snow.setAsFirstSibling();
    int i = 0;
    for (const snowman::Flake& flake : snowman::kFlakes) {
        // The script goes on an empty parent and the picture on its child, so the picture follows
        // whatever the script does to the parent. Names count from "Snow 1".
        GameObject& fall = b.rect("Snow " + std::to_string(++i), &snow, {flake.x, flake.y}, {0, 0});
        auto& script = fall.addComponent<game::SnowScript>();
        script.speedDrop = flake.drop;
        script.speedRotate = flake.rotate;
        engine::Image& picture = b.image("Snowflake", &fall, {0, 0}, {flake.size, flake.size}, "companions/snowflake");
        // Flakes must not catch touches meant for the page.
        picture.raycastTarget = false;
        picture.setAlpha(snowman::kFlakeAlpha);
    }
}

// A forge button with its picture over a short label.
engine::Button& forgeButton(Builder& b, GameObject& forgePage, const std::string& name, Vec2 position, Vec2 size,
                            std::string_view label, Vec2 labelPosition, Vec2 labelSize) {
    // The button gets no text of its own. The label is a separate child, so it can sit clear of
    // the picture, and it ignores touches so that they reach the button.
    auto& button = b.button(
        name, &forgePage,
        {.position = position, .size = size, .fontSize = fonts::kButton, .colour = style::kButtonDark});
    b.text(name + " Label", &button.gameObject(),
           {.position = labelPosition, .size = labelSize, .text = std::string(label), .fontSize = fonts::kPageLabel})
        .raycastTarget = false;
    return button;
}

// Builds the button with an unlit picture and a burning one in the same spot, of which the script
// shows one at a time. It also binds the confirm button of the brazier's question, so that popup
// has to exist already.
void buildBrazierButton(Builder& b, GameObject& forgePage) {
    auto& button = forgeButton(b, forgePage, "btnBrazier", brazier::kButtonPosition, brazier::kButtonSize,
                               brazier::kLabel, brazier::kLabelPosition, brazier::kLabelSize);
    GameObject& o = button.gameObject();
    // Out of the forge page, which hides while the skill, book, shop, option and raid pages show: the
    // charge routine keeps running then and charges whenever the forge is the current page.
    auto& script = b.object("Brazier").addComponent<game::BrazierScript>();
    // The last argument aims the operation at this very script, which lives on another object than
    // the button.
    button.onClick.bind({"BrazierScript.ClickBtnBrazier", {}, &script});

    engine::Image& unlit = b.image("brazierDisableObj", &o, brazier::kLookPosition, brazier::kLookSize,
                                   "companions/brazier_off");
    unlit.raycastTarget = false;
    script.brazierDisableObj = &unlit.gameObject();

    auto data = std::make_shared<engine::SkeletonData>("brazier", "companions/brazier_on", Vec2{0.5f, 0.3f});
    data->addClip({.name = "burn", .duration = brazier::kFlickerSeconds, .loop = true,
                   .motion = {motion::breathe(0.05f, 3), motion::flash(brazier::kFlicker)}});
    // The burning picture's pivot is at 0.3 of its height, not at the middle, so it is lowered by
    // the difference, 0.5 - 0.3 = 0.2. With a height of 100 it goes down 20, and its middle then
    // matches that of the unlit picture.
    GameObject& lit = b.rect("brazierEnableObj", &o, {brazier::kLookPosition.x,
                                                      brazier::kLookPosition.y - 0.2f * brazier::kLookSize.y},
                             brazier::kLookSize);
    auto& flame = lit.addComponent<engine::SkeletonAnimation>(std::move(data), brazier::kLookSize);
    flame.startingAnimation = "burn";
    // The brazier starts unlit: this picture is hidden and the other is left showing.
    lit.setActive(false);
    script.brazierEnableObj = &lit;

    // The question's confirmation closes it first, so the first second is paid at once.
    required(b, "Brazier Confirm", "companions").getComponent<engine::Button>()->onClick.bind({"BrazierScript.BrazierOnOff", {true}, &script});
}

// Makes an empty text that ignores touches, so it can lie over a button or a bar without blocking
// it. The caller sets the words or hands the pointer to a component.
engine::Text& label(Builder& b, const std::string& name, GameObject& parent, Vec2 position, Vec2 size, float font,
                    engine::Color color = style::kText) {
    auto& text = b.text(name, &parent, {.position = position, .size = size, .fontSize = font, .colour = color});
    text.raycastTarget = false;
    return text;
}

// A pooled effect of the panel: its picture pops up over the creature's picture.
template <class Effect>
engine::ObjectPool* effectPool(Builder& b, GameObject& body, const std::string& name, const std::string& picture) {
    // The holder has no size and sits at the centre of the creature's picture. Its scale applies
    // to the effects placed beneath it, so kEffectScale resizes them together.
    GameObject& holder = b.rect(name, &body, creature::kPicturePosition, {0, 0});
    holder.transform().setLocalScale(Vec3::one() * creature::kEffectScale);
    // The picture name is captured by value because the pool keeps this function and may call it
    // after effectPool has returned, when a reference to the parameter would dangle.
    return &holder.addComponent<engine::ObjectPool>(
        [picture](GameObject& root) {
            root.addComponent<engine::RectTransform>(Vec2{0, 0});
            GameObject& image = root.scene().createObject("picture", &root);
            image.addComponent<engine::RectTransform>(creature::kEffectPictureSize);
            image.addComponent<engine::Image>(picture).raycastTarget = false;
            // The effect script is added last, so the picture child is already there if the script
            // looks for it.
            root.addComponent<Effect>();
        },
        creature::kEffects);
}

// The egg, the three forms and their badges, as listCreature wants them.
void buildPanelPictures(Builder& b, GameObject& body, game::CreatureManager& manager) {
    // Created before the egg and the forms, so it stays behind them.
    b.image("Creature Den", &body, creature::kDenPosition, creature::kDenSize, "companions/den").raycastTarget = false;
    auto picture = [&](const std::string& name, const std::string& sprite, engine::Motion idle, float seconds) {
        auto data = std::make_shared<engine::SkeletonData>(name, sprite, Vec2{0.5f, 0.15f});
        data->addClip({.name = "idle", .duration = seconds, .loop = true, .motion = std::move(idle)});
        // With the pivot at 0.15 of the height, the picture is lowered by 0.5 - 0.15 = 0.35 of it
        // to keep its middle on kPicturePosition. For a height of 200 that is 70 down. Change the
        // pivot and this factor together.
        const Vec2 at{creature::kPicturePosition.x, creature::kPicturePosition.y - 0.35f * creature::kPictureSize.y};
        GameObject& o = b.rect(name, &body, at, creature::kPictureSize);
        o.addComponent<engine::SkeletonAnimation>(std::move(data), creature::kPictureSize).startingAnimation = "idle";
        o.setActive(false);
        // The order of these calls fixes the indices: the egg is 0, forms 1 to 3 are 1 to 3, and
        // the badges pushed below are 4 to 6. Form n therefore has its badge at n + 3.
        manager.listCreature.push_back(&o);
    };
    picture("Panel Egg", "companions/egg", {motion::shake(creature::kEggWobble, 4)}, creature::kEggWobbleSeconds);
    for (int form = 1; form <= 3; ++form)
        picture("Panel Creature " + std::to_string(form), "companions/creature_" + std::to_string(form),
                motion::idle(), creature::kIdleSeconds);
    // Counts from 0 to index the colour and text tables, and adds 1 for the names. The badges must
    // be pushed after the forms to keep their places in the list.
    for (size_t form = 0; form < 3; ++form) {
        GameObject& badge = b.panel("Panel Badge " + std::to_string(form + 1), &body, creature::kBadgePosition,
                                    creature::kBadgeSize, creature::kBadgeColors[form], creature::kBadgeSize.y / 2)
                                .gameObject();
        label(b, "Panel Badge Text " + std::to_string(form + 1), badge, {0, 0}, creature::kBadgeSize, fonts::kBody)
            .setText(std::string(creature::kBadges[form]));
        badge.setActive(false);
        manager.listCreature.push_back(&badge);
    }
}

// Builds the experience bar, the price slider and the two action buttons, and hands the manager a
// pointer to each part it updates.
void buildFeedControls(Builder& b, GameObject& body, game::CreatureManager& manager) {
    b.panel("imgExpFill Back", &body, creature::kExpPosition, creature::kExpSize, colors::kBarBack,
            creature::kExpSize.y / 2);
    engine::Image& fill = b.panel("imgExpFill", &body, creature::kExpPosition, creature::kExpFillSize,
                                  colors::kHammeringFill, 0);
    // A filled image is cut off at its fill amount instead of being resized, so the manager can
    // show progress without touching the bar's width.
    fill.type = engine::Image::Type::Filled;
    fill.setFillMethod(engine::FillMethod::Horizontal);
    fill.raycastTarget = false;
    manager.imgExpFill = &fill;
    // Created after the fill, so the figures are drawn over it.
    manager.txtExp = &label(b, "txtExp", body, creature::kExpPosition, creature::kExpSize, fonts::kBarText);
    manager.txtExp->bold = true;

    b.image("Feed Price Icon", &body, creature::kPricePosition, creature::kPriceIconSize, "ui/icon_gold").raycastTarget =
        false;
    manager.txtFeedDynamicPrice = &label(b, "txtFeedDynamicPrice", body, creature::kPriceTextPosition,
                                         creature::kPriceTextSize, fonts::kBody, style::kGold);
    manager.txtFeedDynamicPrice->horizontal = engine::HAlign::Left;
    manager.txtFeedDynamicPrice->setText("0");

    GameObject& track = b.panel("sldFeedPrice", &body, creature::kSliderPosition, creature::kSliderSize,
                                colors::kBarBack, creature::kSliderSize.y / 2)
                            .gameObject();
    // The slider sits on the track, whose touches are left as built, while the fill and the handle
    // give theirs up. Touches on either therefore reach the track.
    auto& slider = track.addComponent<engine::Slider>();
    // The fill starts with no width and is 10 lower than the track, leaving 5 above and below. A
    // track 40 high gets a fill of 30 with a corner radius of 15, which makes its ends round.
    engine::Image& sliderFill = b.panel("sldFeedPrice Fill", &track, {0, 0}, {0, creature::kSliderSize.y - 10},
                                        creature::kSliderFill, (creature::kSliderSize.y - 10) / 2);
    sliderFill.raycastTarget = false;
    slider.fillRect = sliderFill.gameObject().getComponent<engine::RectTransform>();
    engine::Image& handle = b.image("sldFeedPrice Handle", &track, {0, 0}, creature::kSliderHandleSize, "ui/icon_gold");
    handle.raycastTarget = false;
    slider.handleRect = handle.gameObject().getComponent<engine::RectTransform>();
    // Keeps the slider on whole numbers, so the manager is not handed a fraction of a price.
    slider.setWholeNumbers(true);
    slider.onValueChanged.bind({"CreatureManager.PriceSlideOnChanged", {}, &manager});
    manager.sldFeedPrice = &slider;

    // Builds a button with an icon and a label beside it and aims its operation at this manager.
    // Both children ignore touches, so a press anywhere on them counts for the button.
    auto action = [&](const char* name, Vec2 position, const char* icon, std::string_view text, const char* operation) {
        auto& button = b.button(name, &body, {.position = position, .size = creature::kActionSize, .fontSize = fonts::kButton});
        b.image(std::string(name) + " Icon", &button.gameObject(), creature::kActionIconPosition,
                creature::kActionIconSize, icon)
            .raycastTarget = false;
        label(b, std::string(name) + " Label", button.gameObject(), creature::kActionLabelPosition,
              creature::kActionLabelSize, fonts::kButton)
            .setText(std::string(text));
        button.onClick.bind({operation, {}, &manager});
        return &button;
    };
    manager.btnFeed = action("btnFeed", creature::kFeedPosition, "companions/feed", creature::kFeed,
                             "CreatureManager.ClickBtnFeed");
    manager.btnUpgrade = action("btnUpgrade", creature::kUpgradePosition, "companions/evolve", creature::kUpgrade,
                                "CreatureManager.ClickBtnUpgrade");
    // Groups the gem icon and its number under the upgrade button, so the manager can show or hide
    // both by switching this one object. It starts hidden.
    GameObject& price = b.rect("objGemPrice", &manager.btnUpgrade->gameObject(), creature::kGemPricePosition, {0, 0});
    b.image("Gem Price Icon", &price, creature::kGemIconPosition, creature::kGemIconSize, "ui/icon_gem").raycastTarget =
        false;
    manager.txtGemDynamicPrice = &label(b, "txtGemDynamicPrice", price, creature::kGemTextPosition,
                                        creature::kGemTextSize, fonts::kBody, style::kGem);
    price.setActive(false);
    manager.objGemPrice = &price;
}

// Fills the popup, then adds the forge button that opens it. The body's parts are added from back
// to front, with the effect pools last so that they pop up over the rest.
void buildCreaturePanel(Builder& b, GameObject& canvas, GameObject& forgePage, GameObject& acting) {
    GameObject& root = popup(b, canvas, "Popup Creature");
    GameObject& body = popupPanel(b, root, "Creature", creature::kPanelPosition, creature::kPanelSize, creature::kTitle,
                                  true);
    // Out of the popup, which comes and goes: the hatch countdown runs while it is closed.
    auto& manager = b.object("Creature Manager").addComponent<game::CreatureManager>();
    // Links the panel to the creature in the camera's view, which is still inactive at this point.
    manager.Creature = &acting;
    buildPanelPictures(b, body, manager);
    manager.txtLvAndName = &label(b, "txtLvAndName", body, creature::kNamePosition, creature::kNameSize,
                                  creature::kNameFont, style::kGold);
    manager.txtLvAndName->bold = true;
    // The hatching time has two texts, this one in the panel and another on the forge button, so
    // it can be read while the panel is closed.
    manager.txtHatchingRemainSec = &label(b, "txtHatchingRemainSec", body, creature::kHatchPosition,
                                          creature::kHatchSize, fonts::kBody, style::kGlow);
    manager.txtDesc1 = &label(b, "txtDesc1", body, creature::kDesc1Position, creature::kDescSize, creature::kDescFont);
    manager.txtDesc2 = &label(b, "txtDesc2", body, creature::kDesc2Position, creature::kDescSize, creature::kDescFont);
    buildFeedControls(b, body, manager);
    manager.creatureIdUpPool = effectPool<game::CreatureIdUpScript>(b, body, "creatureIdUpPool", "companions/fx_level_up");
    manager.creatureFeedSuccessPool =
        effectPool<game::CreatureFeedSuccessScript>(b, body, "creatureFeedSuccessPool", "companions/fx_feed");
    manager.creatureEvolutionPool =
        effectPool<game::CreatureEvolutionScript>(b, body, "creatureEvolutionPool", "companions/fx_evolve");

    // The switch sits on the popup's parent, so it does not depend on the popup being active and
    // can open it from its hidden state.
    auto& panelSwitch = root.parent()->addComponent<CreaturePanelSwitch>();
    panelSwitch.panel = root.getComponent<engine::UiElement>();
    auto& button = forgeButton(b, forgePage, "btnCreature", creature::kButtonPosition, creature::kButtonSize,
                               creature::kButtonLabel, creature::kButtonLabelPosition, creature::kButtonLabelSize);
    b.image("btnCreature Icon", &button.gameObject(), creature::kButtonIconPosition, creature::kButtonIconSize,
            "companions/creature_1")
        .raycastTarget = false;
    // Passes true, so pressing the button while the panel is open just asks to show it again; it
    // does not toggle.
    button.onClick.bind({"CreaturePanelSwitch.OnOff", {true}, &panelSwitch});
    manager.txtHatchingRemainSecBtn = &label(b, "txtHatchingRemainSecBtn", button.gameObject(),
                                             creature::kButtonTimerPosition, creature::kButtonTimerSize, fonts::kSmall,
                                             style::kGold);
}

}  // namespace

// Func's pages must be filled in before this call, since the forge page is taken from them without
// a null test. The snow is built before the brazier and creature buttons, which then come after it
// on the page.
void buildCompanions(Builder& b, GameObject& canvas, game::Func& func) {
    GameObject& forgePage = func.pages[static_cast<size_t>(game::Func::PAGE::REINFORCE)]->gameObject();
    GameObject& acting = buildActingCreature(b);
    buildSnowman(b, func);
    buildSnow(b, forgePage);
    buildBrazierButton(b, forgePage);
    buildCreaturePanel(b, canvas, forgePage, acting);
}

}  // namespace content::mainscene
