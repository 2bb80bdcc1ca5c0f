/*
 * Builds the candy event of the main scene: a play field of pooled, tappable candies inside
 * physics walls, and the popup that shows the combo result. The pools fill themselves from
 * prefabs, functions that equip a bare object. A tap goes to the script of that one candy and sets
 * off its bursts, while a candy that falls meets the tagged wall at the bottom. Scripts in game/
 * recognise the area, the walls and the medal pool by the names and tags set here, taken from the
 * scripts' own constants so that both sides match.
 */
#include <string>
#include <vector>

#include "content/MainSceneParts.h"
#include "content/MainSceneValues.h"
#include "content/Prefabs.h"
#include "engine/core/SceneCheck.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiElement.h"
#include "game/Func.h"
#include "game/effects/FloatingNumber.h"
#include "game/events/ComboResultScript.h"
#include "game/events/RollipopEventScript.h"
#include "game/events/RollipopScript.h"

namespace content::mainscene {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Shows its hint while a candy run is on.
class CandyRunHint : public engine::Component {
public:
    // Not owned. The component sits on the area and not on the hint, so hiding the hint does not
    // hide its own watcher.
    GameObject* hint = nullptr;

    void checkScene(engine::SceneCheck& check) const override { check.require(*this, "hint", hint); }

protected:
    // Looks at the count on every update, but calls setActive only on a change: when candyCount
    // goes from 0 to 20 the hint is shown once, and it is hidden once when the count is back at 0.
    // Without an event script there is no run, so the hint is hidden.
    void update() override {
        const auto* candies = scene().instance<game::RollipopEventScript>();
        const bool running = candies && candies->candyCount > 0;
        if (hint && hint->activeSelf() != running) hint->setActive(running);
    }
};

// Makes one burst for one kind of fragment, as a child of the candy so that it goes where the
// candy goes. It is centred on the disc, not on the middle of the whole picture. Nothing plays it
// here; the caller ties it to the tap.
engine::ParticleSystem& pieceBurst(GameObject& candy, const std::string& piece) {
    GameObject& o = candy.scene().createObject("Burst " + piece, &candy);
    o.transform().setLocalPosition(Vec3(candy::kDiscOffset));
    auto& particles = o.addComponent<engine::ParticleSystem>();
    particles.sprite = "events/" + piece;
    particles.duration = 0.05f;
    particles.burstCount = candy::kPieceBurst;
    particles.minSpeed = candy::kPieceSpeedMin;
    particles.maxSpeed = candy::kPieceSpeedMax;
    particles.lifetime = candy::kPieceLife;
    particles.startSize = candy::kPieceSizeFrom;
    particles.endSize = candy::kPieceSizeTo;
    // Fragments fade to a fifth of their opacity over their life, then vanish.
    particles.endColor = engine::Color::white().withAlpha(0.2f);
    particles.gravity = candy::kPieceGravity;
    return particles;
}

// A candy: its picture is the button a tap presses (at once: it moves too fast to wait for the
// release); its disc is a trigger volume for the bottom wall and, a little inside it, a solid ball
// that bounces off the other walls but passes through the other candies.
engine::Prefab candyPrefab() {
    // Runs once for each candy the pool makes, so everything set here lasts through reuse.
    return [](GameObject& root) {
        // Named by their place in the pool, so that scripts can press them: "Candy 1" is taken first.
        const size_t place = root.parent() ? root.parent()->childCount() : 1;
        // The candy already counts among its parent's children, so the first gets place 1 and
        // place - 1 is never below zero. Flavours repeat in order: with four of them, candies 1
        // and 5 both take index 0.
        root.setName("Candy " + std::to_string(place));
        root.setTag(game::RollipopScript::kTag);
        root.addComponent<engine::RectTransform>(candy::kCandySize);
        root.addComponent<engine::Image>(std::string(candy::kFlavours[(place - 1) % candy::kFlavours.size()]))
            .preserveAspect = true;
        auto& button = root.addComponent<engine::Button>();
        button.clickSound = "";  // the candy plays its own
        engine::BodyDef body;
        body.mass = candy::kMass;
        // Keeps the picture upright however the candy strikes a wall.
        body.fixedRotation = true;
        // Both shapes share the offset, which centres them on the round part of the picture.
        // kBounceRadius should stay below kDiscRadius, so that the disc touches the bottom wall
        // before the ball rebounds.
        engine::ColliderDef disc = engine::ColliderDef::circle(candy::kDiscRadius, true);
        disc.offset = candy::kDiscOffset;
        engine::ColliderDef ball = engine::ColliderDef::circle(candy::kBounceRadius);
        ball.offset = candy::kDiscOffset;
        ball.restitution = candy::kBounce;
        ball.friction = 0;
        // All candies share this negative group, which is what lets them pass through each other.
        // The walls set no group, so the ball still bounces off them.
        ball.group = -1;
        root.addComponent<engine::PhysicsBody>(body, std::vector{disc, ball});
        auto& script = root.addComponent<game::RollipopScript>();
        // The script is given as the target, since the name alone would not say which of the many
        // candies was pressed.
        button.onPress.bind({"RollipopScript.RollipopCleavage", {}, &script});
        for (const char* piece : {"candy_piece_1", "candy_piece_2", "candy_piece_3"}) {
            // The pointer is captured by value because the loop variable is gone after each pass;
            // the particle system itself lives on as the candy's child.
            engine::ParticleSystem* burst = &pieceBurst(root, piece);
            button.onPress.add([burst] { burst->play(); });
        }
    };
}

// "12" over "COMBO", popping up and rising over the play field.
engine::Prefab comboNumber() {
    return [](GameObject& root) {
        root.addComponent<engine::RectTransform>(Vec2{400, 160});
        // Makes one centred line of text. The box is 1.4 times the font size high, so size 100
        // gets 140, and wrapping is off to keep a long number on one line.
        auto label = [&root](const std::string& name, Vec2 at, const std::string& text, float size,
                             engine::Color color) {
            GameObject& o = root.scene().createObject(name, &root);
            o.transform().setLocalPosition(Vec3(at));
            o.addComponent<engine::RectTransform>(Vec2{400, size * 1.4f});
            auto& t = o.addComponent<engine::Text>(text, size, color);
            t.bold = true;
            t.horizontal = engine::HAlign::Center;
            t.vertical = engine::VAlign::Middle;
            t.wrap = false;
            t.outline = engine::TextOutline{5, candy::kComboOutline};
            t.raycastTarget = false;
        };
        // The number starts empty, as its value is known only when it is taken from the pool. The
        // caption is placed relative to it, so changing kComboOffset moves both.
        label("Number", candy::kComboOffset, "", candy::kComboFont, candy::kComboColor);
        label("Caption", candy::kComboOffset + candy::kComboCaptionOffset, std::string(candy::kComboCaption),
              candy::kComboCaptionFont, candy::kComboCaptionColor);
        auto& floating = root.addComponent<game::FloatingNumber>();
        floating.lifetime = candy::kComboLifetime;
        floating.rise = candy::kComboRise;
    };
}

// A static wall of the candy area.
GameObject& wall(Builder& b, GameObject& area, const std::string& name, Vec2 position, Vec2 size) {
    // Zero friction here and on the candy's ball means that sliding along a wall does not slow a
    // candy. The object is returned so that the caller can tag it.
    GameObject& o = b.object(name, &area, Vec3(position));
    engine::BodyDef still;
    still.type = engine::BodyType::Static;
    engine::ColliderDef solid = engine::ColliderDef::box(size);
    solid.friction = 0;
    o.addComponent<engine::PhysicsBody>(still, std::vector{solid});
    return o;
}

}  // namespace

// Children are added from back to front: the hint, then the candies, then the combo numbers.
void buildCandyArea(Builder& b, GameObject& canvas, game::Func& func) {
    GameObject& area = b.rect(game::RollipopEventScript::kArea, &canvas, {0, 0}, candy::kAreaSize);
    // The hint first: the candies fly over it.
    GameObject& hint =
        b.image("Lollipop Hint", &area, candy::kHintPosition, candy::kHintSize, "events/candy_hint").gameObject();
    hint.getComponent<engine::Image>()->raycastTarget = false;
    auto& hintText =
        b.text("Lollipop Hint Text", &hint,
               {.size = candy::kHintTextSize, .text = std::string(candy::kHint), .fontSize = candy::kHintFont});
    hintText.bold = true;
    hintText.raycastTarget = false;
    // Starts hidden; CandyRunHint shows it once a run has candies left.
    hint.setActive(false);
    area.addComponent<CandyRunHint>().hint = &hint;

    auto& candies = area.addComponent<game::RollipopEventScript>();
    candies.rollipopPool = &pool(b, "rollipopPool", candyPrefab(), candy::kCandies, true);
    candies.rollipopPool->gameObject().setParent(&area, false);
    candies.comboPool = &pool(b, "comboPool", comboNumber(), candy::kComboNumbers);
    candies.comboPool->gameObject().setParent(&area, false);

    // Only this wall gets the tag that tells a candy it has reached the bottom; the other three
    // just send it back.
    wall(b, area, "Lollipop Bottom Wall", candy::kBottomWallPosition, candy::kBottomWallSize)
        .setTag(game::RollipopScript::kBottomWallTag);
    // The left wall mirrors the right one: with kSideWallPosition.x at 400 it stands at -400, at
    // the same height.
    wall(b, area, "Lollipop Wall Left", {-candy::kSideWallPosition.x, candy::kSideWallPosition.y},
         candy::kSideWallSize);
    wall(b, area, "Lollipop Wall Right", candy::kSideWallPosition, candy::kSideWallSize);
    wall(b, area, "Lollipop Ceiling", candy::kCeilingPosition, candy::kCeilingSize);

    // The candies' medals fly from where they leave; the combo reward's only show it.
    pool(b, "coinGoal", prefabs::flyingMedal(), candy::kPaidMedals, true).gameObject().setTag(
        game::RollipopScript::kCoinGoalTag);
    // This pool is handed to func as a pointer, while the one above is marked by a tag.
    func.poolCoinDump = &pool(b, "poolCoinDump", prefabs::decoyMedal(), candy::kShownMedals);
}

void buildCandyPopup(Builder& b, GameObject& canvas) {
    GameObject& root = popup(b, canvas, game::RollipopScript::kResultPopup);
    auto& result = root.addComponent<game::ComboResultScript>();
    auto& element = *root.getComponent<engine::UiElement>();
    // Bound to onShown and not called here, so both run at each showing, when the result of the
    // run is known. The text is bound first, then the timed wait.
    element.onShown.bind({"ComboResultScript.SetText", {}, &result});
    element.onShown.bind({"ComboResultScript.StartCoAfter5SecClickBtnLater", {}, &result});

    GameObject& body = popupPanel(b, root, "Candy Result", candy::kPopupPosition, candy::kPopupSize,
                                  candy::kPopupTitle, false);
    b.image("Candy Result Picture", &body, candy::kPicturePosition, candy::kPictureSize, "events/combo_result")
        .raycastTarget = false;
    auto& count = b.text("txtComboCount", &body,
                         {.position = candy::kCountPosition, .size = candy::kCountSize, .text = "0",
                          .fontSize = candy::kCountFont});
    count.bold = true;
    count.outline = engine::TextOutline{4, colors::kCriticalOutline};
    result.txtComboCount = &count;
    b.text("Candy Result Caption", &body,
           {.position = candy::kCaptionPosition,
            .size = candy::kRewardSize,
            .text = std::string(candy::kCaption),
            .fontSize = fonts::kButton,
            .colour = style::kGold})
        .bold = true;
    result.txtGetMedal = &b.text(
        "txtGetMedal", &body, {.position = candy::kRewardPosition, .size = candy::kRewardSize, .fontSize = fonts::kBody});
    // The seconds are aligned right and their label left, in separate boxes, so going from 10 to 9
    // does not shift the label.
    auto& seconds = b.text("txtDesc", &body,
                           {.position = candy::kSecondsPosition,
                            .size = candy::kSecondsSize,
                            .fontSize = fonts::kButton,
                            .colour = style::kGold,
                            .align = engine::HAlign::Right});
    seconds.bold = true;
    result.txtDesc = &seconds;
    result.txtLabelDesc = &b.text("txtLabelDesc", &body,
                                  {.position = candy::kSecondsLabelPosition,
                                   .size = candy::kSecondsLabelSize,
                                   .fontSize = fonts::kBody,
                                   .colour = colors::kMutedText,
                                   .align = engine::HAlign::Left});

    auto& confirm = b.button("Candy Result Confirm", &body,
                             {.position = candy::kConfirmPosition,
                              .size = popups::kConfirmSize,
                              .label = std::string(popups::kOk),
                              .fontSize = fonts::kButton});
    // Confirming runs the script's own operation and also closes the popup. Going back uses this
    // same button, so the result cannot be left without that operation.
    confirm.onClick.bind({"ComboResultScript.ClickBtnConfirm", {}, &result});
    closesWithSelfHide(confirm, true);
    closesOnBack(confirm);
}

}  // namespace content::mainscene
