/*
 * Makes the prefabs for short-lived effects: hammer hits, floating numbers, banners, medals and
 * raid blows. A prefab here is a function that receives an empty root object and adds children and
 * components to it, so the work happens when it is run and not when it is requested. Shared
 * helpers build the world labels, particle bursts and Motion records, and a script on the root
 * such as OneShot, FloatingNumber or LevelUpPopupScript then drives the result. Captured values
 * are copied into the function, because it outlives the call that made it.
 */
#include "content/Prefabs.h"

#include <string>

#include "content/Builder.h"
#include "content/MainSceneValues.h"
#include "engine/render/Canvas.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/battle/DamageTween.h"
#include "game/effects/FloatingNumber.h"
#include "game/effects/OneShot.h"
#include "game/forge/CoinScript.h"
#include "game/forge/GetCoinEffectScript.h"
#include "game/shell/EffectSoundScript.h"
#include "game/shell/PopupBehaviours.h"

namespace content::prefabs {

namespace {

namespace values = mainscene;
namespace fx = mainscene::effects;
namespace colors = mainscene::colors;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using game::Motion;

// A label in the world, centred on its object; the scale turns font pixels into world units.
engine::Text& worldLabel(GameObject& parent, const std::string& name, Vec3 position, const std::string& text,
                         float size, Color color, Color outline, int sortingOrder) {
    // The position is local to the parent, so a label under a banner rises, scales and turns with
    // it.
    GameObject& o = parent.scene().createObject(name, &parent);
    o.transform().setLocalPosition(position);
    o.transform().setLocalScale(Vec3::one() * fx::kTextScale);
    auto& label = o.addComponent<engine::Text>(text, size, color);
    label.bold = true;
    label.horizontal = engine::HAlign::Center;
    label.vertical = engine::VAlign::Middle;
    // The label has no box unless a caller adds one, so wrapping is off and the text stays on one
    // line.
    label.wrap = false;
    label.outline = engine::TextOutline{fx::kNumberOutline, outline};
    label.setSortingOrder(sortingOrder);
    return label;
}

// Filled by position in the calls below, so the order of the fields matters and two floats swapped
// would still compile. Gravity and spread may be left out, which gives no pull and sparks in all
// directions.
struct Burst {
    std::string sprite;
    int count;
    float speedMin, speedMax, lifetime, sizeFrom, sizeTo;
    Color from, to;
    Vec2 gravity{};
    float spread = 360;
};

engine::ParticleSystem& burst(GameObject& parent, const std::string& name, Vec3 position, const Burst& b,
                              int sortingOrder) {
    GameObject& o = parent.scene().createObject(name, &parent);
    o.transform().setLocalPosition(position);
    auto& particles = o.addComponent<engine::ParticleSystem>();
    particles.sprite = b.sprite;
    // The emission time is very short, so the particles come out as a single burst; how long they
    // stay in view is set by lifetime.
    particles.duration = 0.05f;
    particles.burstCount = b.count;
    particles.minSpeed = b.speedMin;
    particles.maxSpeed = b.speedMax;
    particles.lifetime = b.lifetime;
    particles.startSize = b.sizeFrom;
    particles.endSize = b.sizeTo;
    particles.startColor = b.from;
    particles.endColor = b.to;
    particles.gravity = b.gravity;
    particles.spreadAngle = b.spread;
    particles.setSortingOrder(sortingOrder);
    return particles;
}

// A picture that swells from `from` to `to` of its size and fades out over `time`.
Motion flash(GameObject& target, float from, float to, float time) {
    // The scale and the fade begin together and take the same time, so the picture reaches its
    // full size just as it vanishes.
    Motion m;
    m.target = &target;
    m.scaleFrom = from;
    m.scaleTo = to;
    m.scaleTime = time;
    m.scaleEase = engine::Ease::OutCubic;
    m.fadeTime = time;
    return m;
}

// Holds the target as it is for `delay`, then fades it over `time`, so it is gone after the sum of
// the two.
Motion fadeOut(GameObject& target, float delay, float time) {
    Motion m;
    m.target = &target;
    m.fadeDelay = delay;
    m.fadeTime = time;
    return m;
}

engine::Prefab number(float size, Color color, Color outline, bool critical) {
    // Size, colours and the critical flag are captured by value, since the prefab runs after
    // number() has returned and its parameters are gone.
    return [=](GameObject& root) {
        // The text is left empty here because the amount differs with every hit; only the look is
        // fixed by the prefab.
        worldLabel(root, "Number", {}, "", size, color, outline, values::sorting::kNumber);
        if (critical)
            worldLabel(root, "Caption", fx::kCaptionOffset, std::string(fx::kCriticalCaption), fx::kCaptionSize,
                       colors::kCriticalCaption, outline, values::sorting::kNumber);
        auto& floating = root.addComponent<game::FloatingNumber>();
        floating.lifetime = fx::kNumberLifetime;
        floating.rise = fx::kNumberRise;
        floating.pop = fx::kNumberPop;
        floating.fadeDelay = fx::kNumberFadeDelay;
    };
}

// The text is a view and not a copy, so the characters must stay alive until celebrate has turned
// it into a string. The callers pass constants.
struct Celebration {
    Vec2 artSize;
    std::string_view text;
    float textSize;
    int burstCount;
    float lifetime;
};

// The banner that rises over the shield with its text on the ribbon, and a burst of sparkles.
void celebrate(GameObject& root, const Celebration& c) {
    Builder b(root.scene());
    // The position is that of the sword in the forge, set under the root. The banner therefore
    // lands over the sword only when the root is at the origin, unlike hitEffect, whose parts are
    // placed relative to the root.
    GameObject& banner = b.object("Banner", &root, values::forge::kSwordPosition + fx::kBannerOffset);
    auto& art = b.sprite("Banner Art", &banner, {}, "forge/levelup", c.artSize, values::sorting::kLevelUp);
    auto& label = worldLabel(banner, "Banner Text", fx::kBannerTextOffset, std::string(c.text), c.textSize,
                             colors::kLevelUp, colors::kNumberOutline, values::sorting::kNumber);
    burst(root, "Burst", values::forge::kSwordPosition,
          {"ui/sparkle", c.burstCount, fx::kBurstSpeedMin, fx::kBurstSpeedMax, fx::kBurstLife, fx::kBurstSizeFrom,
           fx::kBurstSizeTo, colors::kSparkle, colors::kSparkleEnd, fx::kBurstGravity},
          values::sorting::kLevelUp);

    auto& shot = root.addComponent<game::OneShot>();
    shot.lifetime = c.lifetime;
    Motion rise;
    // The motion moves and scales the banner object, which carries both the picture and the text
    // along. The fades need one motion each, because the picture and the text are separate
    // objects.
    rise.target = &banner;
    rise.rise = fx::kBannerRise;
    rise.riseTime = c.lifetime;
    rise.scaleFrom = fx::kBannerPopFrom;
    rise.scaleTime = fx::kBannerPopTime;
    // The banner stays solid for its share of the lifetime and fades over the rest. With a
    // lifetime of 2 and a share of 0.75 the fade starts at 1.5 and lasts 0.5, so it ends exactly
    // with the effect. The share must stay below 1 to leave time for the fade.
    const float fadeDelay = c.lifetime * fx::kBannerShownShare;
    shot.motions = {rise, fadeOut(art.gameObject(), fadeDelay, c.lifetime - fadeDelay),
                    fadeOut(label.gameObject(), fadeDelay, c.lifetime - fadeDelay)};
    // A new level rings like the forge.
    root.addComponent<game::EffectSoundScript>().soundType = game::EffectSoundScript::SOUNDTYPE::FORGE;
}

}  // namespace

engine::Prefab hitEffect() {
    return [](GameObject& root) {
        Builder b(root.scene());
        auto& light = b.sprite("Flash", &root, {}, "forge/hit_spark", fx::kFlashSize, values::sorting::kEffect);
        // The hammer hangs off this arm at an offset and the motion turns the arm, so the head
        // sweeps along an arc. Turning the hammer itself would only spin it about its own place.
        GameObject& arm = b.object("Hammer Arm", &root, fx::kHammerArmOffset);
        auto& hammer =
            b.sprite("Hammer", &arm, fx::kHammerOnArm, "forge/hammer", fx::kHammerSize, values::sorting::kEffect + 1);
        // The closing 160 narrows the spread from the default full circle to a fan, and gravity
        // then bends the sparks' paths.
        burst(root, "Sparks", {},
              {"forge/hit_spark", fx::kSparkBurst, fx::kSparkSpeedMin, fx::kSparkSpeedMax, fx::kSparkLife,
               fx::kSparkSizeFrom, fx::kSparkSizeTo, colors::kSpark, colors::kSparkEnd, fx::kSparkGravity, 160},
              values::sorting::kEffect);

        auto& shot = root.addComponent<game::OneShot>();
        shot.lifetime = fx::kHitLifetime;
        Motion swing;
        swing.target = &arm;
        swing.turnFrom = fx::kHammerSwingFrom;
        swing.turnTo = fx::kHammerSwingTo;
        swing.turnTime = fx::kHammerSwingTime;
        // The hammer's fade is delayed by the swing time, so it stays solid through the blow and
        // fades only afterwards. kHitLifetime has to cover the swing plus the fade, or the end of
        // the fade is cut off.
        shot.motions = {flash(light.gameObject(), fx::kFlashFrom, fx::kFlashTo, fx::kFlashTime), swing,
                        fadeOut(hammer.gameObject(), fx::kHammerSwingTime, fx::kHammerFadeTime)};
        root.addComponent<game::EffectSoundScript>().soundType = game::EffectSoundScript::SOUNDTYPE::HIT;
    };
}

// The same build as criticalNumber but without the caption, which the last argument switches.
engine::Prefab hammeringNumber() {
    return number(fx::kNumberSize, colors::kNumber, colors::kNumberOutline, false);
}

engine::Prefab criticalNumber() {
    return number(fx::kCriticalSize, colors::kCriticalNumber, colors::kCriticalOutline, true);
}

// Runs celebrate with the root it is given. The values are constants, so the function captures
// nothing.
engine::Prefab levelUp() {
    return [](GameObject& root) {
        celebrate(root, {fx::kLevelUpArtSize, fx::kLevelUpText, fx::kLevelUpTextSize, fx::kLevelUpBurst,
                         fx::kLevelUpLifetime});
    };
}

engine::Prefab swordChange() {
    return [](GameObject& root) {
        // Built at the size it shows at, divided by the scale it pops up to.
        const float s = 1 / game::LevelUpPopupScript::kShownScale;
        // The popup starts at its rest scale, from which LevelUpPopupScript takes it to the shown
        // scale.
        root.transform().setLocalScale(Vec3::one() * game::LevelUpPopupScript::kRestScale);
        Builder b(root.scene());
        GameObject& group = b.object("Reward", &root);
        // One group over the banner, medal and amount gives them a common alpha. The burst is a
        // child of the root and stands outside it.
        group.addComponent<engine::CanvasGroup>();
        GameObject& banner = b.object("Banner", &group, fx::kRewardBannerOffset * s);
        b.sprite("Banner Art", &banner, {}, "forge/levelup", fx::kSwordChangeArtSize * s, values::sorting::kLevelUp);
        worldLabel(banner, "Banner Text", fx::kBannerTextOffset * s, std::string(fx::kSwordChangeText),
                   fx::kSwordChangeTextSize * s, colors::kLevelUp, colors::kNumberOutline, values::sorting::kNumber);
        b.sprite("Reward Medal", &group, fx::kRewardMedalOffset * s, "ui/icon_gold", fx::kRewardMedalSize * s,
                 values::sorting::kNumber);
        auto& amount = worldLabel(group, "Reward Amount", fx::kRewardAmountOffset * s, "", fx::kRewardAmountSize * s,
                                  style::kGold, colors::kNumberOutline, values::sorting::kNumber);
        // worldLabel centres its text. Left alignment fixes the start of the amount beside the
        // medal, so a longer number grows in one direction only.
        amount.horizontal = engine::HAlign::Left;
        auto& sparkles = burst(root, "Burst", {},
                               {"ui/sparkle", fx::kSwordChangeBurst, fx::kBurstSpeedMin, fx::kBurstSpeedMax,
                                fx::kBurstLife, fx::kBurstSizeFrom, fx::kBurstSizeTo, colors::kSparkle,
                                colors::kSparkleEnd, fx::kBurstGravity},
                               values::sorting::kLevelUp);
        // The burst has to start whenever the object is switched on, since a pooled popup is built
        // once and shown many times.
        sparkles.playOnEnable = true;
        root.addComponent<game::LevelUpPopupScript>().txtAmount = &amount;
    };
}

// The two medals look the same and sort the same; only the script that flies them differs. A
// change to the picture here therefore changes both.
template <class Flight>
engine::Prefab medal() {
    return [](GameObject& root) {
        auto& picture = root.addComponent<engine::SpriteRenderer>("ui/icon_gold", fx::kCoinSize);
        picture.setSortingOrder(values::sorting::kCoin);
        root.addComponent<Flight>();
    };
}

engine::Prefab flyingMedal() { return medal<game::CoinScript>(); }

engine::Prefab decoyMedal() { return medal<game::Coin_dump>(); }

engine::Prefab medalSparkle() {
    return [](GameObject& root) {
        // Gravity is written out as {} only because the fields are filled in order and the spread
        // comes after it.
        auto& particles = burst(root, "Sparkle", {},
                                {"ui/sparkle", fx::kSparkleBurst, fx::kSparkleSpeedMin, fx::kSparkleSpeedMax,
                                 fx::kSparkleLife, fx::kSparkleSizeFrom, fx::kSparkleSizeTo, colors::kSparkle,
                                 colors::kSparkleEnd, {}, fx::kSparkleSpread},
                                values::sorting::kNumber);
        // Turns the emitter about the z axis, which aims the limited spread; with a full circle
        // the turn would make no visible difference.
        particles.transform().setLocalEulerAngles({0, 0, fx::kSparkleTurn});
        particles.playOnEnable = true;
        root.addComponent<game::GetCoinEffectScript>();
    };
}

engine::Prefab balanceChange(Color color) {
    // Only the colour is captured, so a gain and a loss can be two prefabs from this one function.
    return [color](GameObject& root) {
        Builder b(root.scene());
        // This number is a boxed UI text, unlike the world labels above. A long sum shrinks to fit
        // the box, and right alignment keeps its last digit in place.
        auto& number = b.text("Number", &root,
                              {.size = fx::kMedalNumberBox,
                               .fontSize = fx::kMedalNumberSize,
                               .colour = color,
                               .align = engine::HAlign::Right,
                               .bestFit = true});
        number.bold = true;
        number.outline = engine::TextOutline{fx::kMedalNumberOutline, colors::kOutline};
        auto& floating = root.addComponent<game::FloatingNumber>();
        floating.lifetime = fx::kMedalNumberLifetime;
        floating.rise = fx::kMedalNumberRise;
        floating.pop = fx::kNumberPop;
        // The number stays solid for the first half of its life: with a lifetime of 1 the fade
        // begins at 0.5.
        floating.fadeDelay = fx::kMedalNumberLifetime / 2;
    };
}

engine::Prefab raidHitEffect() {
    namespace raid = mainscene::raidfight;
    return [](GameObject& root) {
        Builder b(root.scene());
        auto& slash = b.sprite("Slash", &root, {}, "raid/sword_hit", raid::kSlashSize, values::sorting::kEffect);
        // Gravity and spread are left at their defaults here, so the sparks fly straight out in
        // all directions.
        burst(root, "Sparks", {},
              {"forge/hit_spark", raid::kSparkBurst, raid::kSparkSpeedMin, raid::kSparkSpeedMax, raid::kSparkLife,
               raid::kSparkSizeFrom, raid::kSparkSizeTo, raid::kSpark, raid::kSparkEnd},
              values::sorting::kEffect);
        auto& shot = root.addComponent<game::OneShot>();
        shot.lifetime = raid::kHitLifetime;
        // One motion does everything to the slash: flash sets the growth and the fade, and the two
        // lines after it add a turn over the same time, so all three end together with the effect.
        Motion cut = flash(slash.gameObject(), raid::kSlashFrom, raid::kSlashTo, raid::kHitLifetime);
        cut.turnTo = raid::kSlashTurn;
        cut.turnTime = raid::kHitLifetime;
        shot.motions = {cut};
        root.addComponent<game::EffectSoundScript>().soundType = game::EffectSoundScript::SOUNDTYPE::HIT;
    };
}

engine::Prefab damageNumber(Color color, Color outline, bool critical) {
    // As in number(), the arguments are copied into the function, and the critical flag picks the
    // text size as well as the caption.
    return [=](GameObject& root) {
        namespace raid = mainscene::raidfight;
        auto& number = worldLabel(root, "Number", {}, "", critical ? raid::kCriticalSize : raid::kNumberSize, color,
                                  outline, values::sorting::kNumber);
        // Twenty digits of a late hit shrink to stay on the screen rather than run off both edges.
        number.gameObject().addComponent<engine::RectTransform>(raid::kNumberBox);
        // Best fit needs bounds to shrink into, which the box added just above supplies; the other
        // world labels have neither.
        number.bestFit = true;
        if (critical)
            worldLabel(root, "Caption", {}, std::string(fx::kCriticalCaption), raid::kCaptionSize,
                       colors::kCriticalCaption, outline, values::sorting::kNumber);
        // The tween is told whether the hit was critical, so the flag here must agree with the
        // caption built above.
        root.addComponent<game::DamageTween>().isCri = critical;
        // Nothing to move: it only goes back to its pool once its tweens are done.
        root.addComponent<game::OneShot>().lifetime = mainscene::raidfight::kNumberLifetime;
    };
}

}  // namespace content::prefabs
