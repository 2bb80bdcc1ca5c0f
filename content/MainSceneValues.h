#pragma once

// Every tuning value of the main scene: tuning the game is this one file. World values are in units
// (100 logical pixels each with the main camera); UI values are logical pixels, offsets of an element's
// centre from its parent's centre on the 720×1280 canvas.

#include <array>
#include <string_view>

#include "engine/core/Math.h"

namespace content::mainscene {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Colours of the main scene, on top of the shared style.
namespace colors {
inline constexpr Color kHudStrip = Color::rgb(0x120b07, 0.82f);
inline constexpr Color kCounterBack = Color::rgb(0x0d0806, 0.78f);
inline constexpr Color kCounterEdge = Color::rgb(0x7a4a22, 0.9f);
inline constexpr Color kPagePanel = Color::rgb(0x2b1d16, 0.97f);
inline constexpr Color kPowerBack = Color::rgb(0x140d09, 0.62f);
inline constexpr Color kBarBack = Color::rgb(0x0d0806, 0.85f);
inline constexpr Color kHammeringFill = Color::rgb(0xff8a2a);
inline constexpr Color kBossHpFill = Color::rgb(0xc2306a);
inline constexpr Color kRaidText = Color::rgb(0xe9d8ff);
inline constexpr Color kRaidPanel = Color::rgb(0x1e1230, 0.72f);
inline constexpr Color kPageBar = Color::rgb(0x140d09, 0.96f);
inline constexpr Color kPageButton = Color::rgb(0x3a261a);
inline constexpr Color kPageButtonRaid = Color::rgb(0x43295f);
inline constexpr Color kRow = Color::rgb(0x3a271c, 0.95f);
inline constexpr Color kCell = Color::rgb(0x3a271c);
inline constexpr Color kCellFrame = Color::rgb(0x1a110c);
inline constexpr Color kLockCover = Color::rgb(0x0b0705, 0.88f);
inline constexpr Color kMutedText = Color::rgb(0xc9b49a);
inline constexpr Color kOutline = Color::rgb(0x140c08, 0.95f);
inline constexpr Color kNumber = Color::rgb(0xfff1c4);
inline constexpr Color kNumberOutline = Color::rgb(0x4a2408);
inline constexpr Color kCriticalNumber = Color::rgb(0xff4326);
inline constexpr Color kCriticalCaption = Color::rgb(0xffb020);
inline constexpr Color kCriticalOutline = Color::rgb(0x3a0500);
inline constexpr Color kMedalPlus = Color::rgb(0xffd24a);
inline constexpr Color kMedalMinus = Color::rgb(0xff6a55);
inline constexpr Color kSpark = Color::rgb(0xffc35a);
inline constexpr Color kSparkEnd = Color::rgb(0xff4a10, 0);
inline constexpr Color kSparkle = Color::rgb(0xfff2a8);
inline constexpr Color kSparkleEnd = Color::rgb(0xffd24a, 0);
inline constexpr Color kLevelUp = Color::rgb(0xffe07a);
inline constexpr Color kCloseButton = Color::rgb(0x8a2f1c);
}  // namespace colors

// The rim of the rimmed panels (counters, pages).
inline constexpr float kRimWidth = 3;

// The camera and the gesture recogniser.
namespace camera {
inline constexpr Vec3 kPosition{0, 0, -10};
inline constexpr float kOrthographicSize = 6.4f;
}  // namespace camera
namespace options {
// The diagnostic lines of the game are for developers: off for players.
inline constexpr bool kDiagnosticLog = false;
inline constexpr int kTargetFrameRate = 60;
}  // namespace options

namespace gestures {
// A mouse click wobbles a few pixels and a quick tap lasts well under half a second.
inline constexpr float kMinSwipeLength = 60;     // screen pixels
inline constexpr float kLongTapDuration = 0.5f;  // seconds
}  // namespace gestures

// The forge world at x 0.
namespace forge {
inline constexpr Vec3 kBackdropPosition{0, 0, 0};
inline constexpr Vec2 kBackdropSize{7.2f, 12.8f};
// A copy of each backdrop fills the way between the forge and the raid, so the camera's slide never
// shows the void.
inline constexpr Vec3 kBackdropCopyPosition{-7.2f, 0, 0};
inline constexpr Vec3 kAnvilPosition{0, -2.55f, 0};
inline constexpr Vec2 kAnvilSize{4.6f, 2.7f};
inline constexpr Vec3 kSwordPosition{0, -0.45f, 0};
inline constexpr Vec2 kSwordSize{3.3f, 3.3f};
inline constexpr Vec3 kKoonHammeringPos{1.4f, 0.6f, 0};
inline constexpr Vec3 kCreatureHammeringPos{-1.4f, 0.6f, 0};
}  // namespace forge

// The raid world at x −15.
namespace raid {
inline constexpr Vec3 kBackdropPosition{-15, 0, 0};
inline constexpr Vec3 kBackdropCopyPosition{-7.8f, 0, 0};
inline constexpr Vec3 kMonsterPosition{-15, -0.4f, 0};
inline constexpr Vec2 kBossSize{4.2f, 4.2f};
inline constexpr int kStages = 30;
inline constexpr int kRaidSwords = 42;
// The swords left behind stand in two arcs around the boss, filling each from the top outward, one to
// the left and one to the right in turn, so that any number of them stands balanced.
inline constexpr Vec3 kSwordsCentre{-15, -0.4f, 0};
inline constexpr float kInnerArcRadius = 2.6f;
inline constexpr float kOuterArcRadius = 3.3f;
inline constexpr float kArcSpan = 220;  // degrees, centred on the top
inline constexpr Vec2 kRaidSwordSize{0.55f, 0.55f};
}  // namespace raid

// Drawing order of the world.
namespace sorting {
inline constexpr int kBackdrop = -10;
inline constexpr int kRaidBackdropCopy = -11;  // below the forge's copy, which covers most of the way
inline constexpr int kAnvil = 1;
inline constexpr int kSword = 2;
inline constexpr int kRaidSword = 3;
inline constexpr int kEffect = 10;
inline constexpr int kLevelUp = 12;
inline constexpr int kCoin = 20;
inline constexpr int kNumber = 30;
}  // namespace sorting

// The pools: sizes fit the busiest second of play (20 taps a second, auto hammering, companions).
namespace pools {
inline constexpr int kHitEffects = 16;
inline constexpr int kNumbers = 24;
inline constexpr int kCriticalNumbers = 8;
inline constexpr int kLevelUps = 3;
inline constexpr int kSwordChanges = 2;
inline constexpr int kCoins = 24;  // grows when more are in the air: each one pays on arrival
inline constexpr int kSparkles = 6;
inline constexpr int kMedalNumbers = 8;
}  // namespace pools

// The pooled effects.
namespace effects {
// Floating hammering numbers: child scale 0.01 turns the font size into hundredths of a unit.
inline constexpr float kTextScale = 0.01f;
inline constexpr float kNumberSize = 54;
inline constexpr float kCriticalSize = 80;
inline constexpr float kCaptionSize = 34;
inline constexpr float kNumberOutline = 5;
inline constexpr std::string_view kCriticalCaption = "CRITICAL!";
inline constexpr Vec3 kCaptionOffset{0, 0.62f, 0};
inline constexpr float kNumberRise = 1.2f;
inline constexpr float kNumberLifetime = 0.75f;
inline constexpr float kNumberPop = 0.5f;  // the scale a number swells from, of its resting scale
inline constexpr float kNumberFadeDelay = 0.35f;
// Medal and gem changes beside the counters.
inline constexpr float kMedalNumberSize = 30;
inline constexpr float kMedalNumberRise = -0.35f;  // downward, away from the HUD strip
inline constexpr float kMedalNumberLifetime = 0.8f;
// A hammer blow on the shield.
inline constexpr float kHitLifetime = 0.45f;
inline constexpr Vec2 kFlashSize{1.4f, 1.4f};
inline constexpr float kFlashFrom = 0.4f, kFlashTo = 1.3f, kFlashTime = 0.18f;
// The hammer turns about the end of its handle, below right of the blow, and strikes at 45°.
inline constexpr Vec2 kHammerSize{0.9f, 0.9f};
inline constexpr Vec3 kHammerArmOffset{0.42f, -0.42f, 0};
inline constexpr Vec3 kHammerOnArm{0, 0.3f, 0};
inline constexpr float kHammerSwingFrom = 5, kHammerSwingTo = 45, kHammerSwingTime = 0.08f;
inline constexpr float kHammerFadeTime = 0.15f;  // after the swing
inline constexpr int kSparkBurst = 12;
inline constexpr float kSparkSpeedMin = 1.8f, kSparkSpeedMax = 4.2f, kSparkLife = 0.4f;
inline constexpr float kSparkSizeFrom = 0.16f, kSparkSizeTo = 0.04f;
inline constexpr Vec2 kSparkGravity{0, -9};
// A level gained and a new sword; both appear at the world origin: a banner rises over the shield
// with its text on the ribbon (the art is 320×256 with the ribbon across its middle).
inline constexpr Vec3 kBannerOffset{0, 1.2f, 0};  // from the shield's centre
inline constexpr Vec3 kBannerTextOffset{0, 0.03f, 0};
inline constexpr float kBannerRise = 0.8f;
inline constexpr float kBannerPopFrom = 0.4f, kBannerPopTime = 0.35f;
inline constexpr float kBannerShownShare = 0.6f;  // of the lifetime, before it fades
inline constexpr float kLevelUpLifetime = 1.1f;
inline constexpr Vec2 kLevelUpArtSize{3.4f, 2.72f};
inline constexpr float kLevelUpTextSize = 38;
inline constexpr int kLevelUpBurst = 24;
inline constexpr std::string_view kLevelUpText = "LEVEL UP!";
inline constexpr float kSwordChangeLifetime = 1.6f;
inline constexpr Vec2 kSwordChangeArtSize{4.6f, 3.68f};
inline constexpr float kSwordChangeTextSize = 58;
inline constexpr int kSwordChangeBurst = 48;
inline constexpr std::string_view kSwordChangeText = "NEW!";
inline constexpr float kBurstSpeedMin = 2, kBurstSpeedMax = 4.5f, kBurstLife = 0.8f;
inline constexpr float kBurstSizeFrom = 0.28f, kBurstSizeTo = 0.06f;
inline constexpr Vec2 kBurstGravity{0, -3};
// Flying medals and the sparkle on the counter.
inline constexpr Vec2 kCoinSize{0.46f, 0.46f};
inline constexpr int kSparkleBurst = 14;
inline constexpr float kSparkleSpeedMin = 0.8f, kSparkleSpeedMax = 1.8f, kSparkleLife = 0.5f;
inline constexpr float kSparkleSizeFrom = 0.2f, kSparkleSizeTo = 0.05f;
// The sparkle bursts from under the counter's icon and sprays downward, away from the HUD strip.
inline constexpr float kSparkleTurn = 180, kSparkleSpread = 200;
}  // namespace effects

// Fonts.
namespace fonts {
inline constexpr float kCounter = 30;
inline constexpr float kSwordName = 40;
inline constexpr float kPowerLine = 22;
inline constexpr float kBarText = 24;
inline constexpr float kPageLabel = 19;
inline constexpr float kPageTitle = 40;
inline constexpr float kButton = 28;
inline constexpr float kBody = 22;
inline constexpr float kSmall = 18;
inline constexpr float kMonsterName = 30;
}  // namespace fonts

// The strip at the top with the balance counters, always shown.
namespace counters {
inline constexpr Vec2 kStripPosition{0, 600};
inline constexpr Vec2 kStripSize{720, 80};
inline constexpr Vec2 kMedalCounterPosition{-180, 600};
inline constexpr Vec2 kGemCounterPosition{180, 600};
inline constexpr Vec2 kCounterSize{320, 58};
inline constexpr Vec2 kCounterIconPosition{-132, 0};
inline constexpr Vec2 kCounterIconSize{58, 58};
inline constexpr Vec2 kCounterTextPosition{22, 0};
inline constexpr Vec2 kCounterTextSize{250, 50};
inline constexpr Vec2 kSparkleAnchorPosition{-132, -34};  // from the medal counter: under its icon
// The plus and minus numbers drop from below the counters, over the world (the game adds (0.7, −0.1)
// units to these anchors).
inline constexpr Vec2 kMedalDisplayPosition{-250, 548};
inline constexpr Vec2 kGemDisplayPosition{110, 548};
}  // namespace counters

// The page bar at the bottom, always shown.
namespace pagebar {
inline constexpr Vec2 kPosition{0, -580};
inline constexpr Vec2 kSize{720, 120};
inline constexpr Vec2 kButtonSize{110, 104};
inline constexpr float kFirstX = -300, kStepX = 120;
inline constexpr Vec2 kIconPosition{0, 12};
inline constexpr Vec2 kIconSize{60, 60};
inline constexpr Vec2 kLabelPosition{0, -34};
inline constexpr Vec2 kLabelSize{110, 26};
struct Entry {
    int page;
    std::string_view name, icon, label;
    bool redrawsOnOpen;  // the page's HUD part is written when it opens (its refresh code is its number)
};
inline constexpr std::array<Entry, 6> kEntries{{
    {0, "Page Button Forge", "ui/page_forge", "대장간", false},
    {1, "Page Button Skill", "ui/page_skill", "스킬", true},
    {2, "Page Button Book", "ui/page_book", "도감", true},
    {4, "Page Button Shop", "ui/page_shop", "상점", false},
    {5, "Page Button Option", "ui/page_option", "설정", true},
    {6, "Page Button Raid", "ui/page_raid", "레이드", false},
}};
}  // namespace pagebar

// The forge page: sword line, power lines, the remaining-hammering bar, the auto button.
namespace forgepage {
inline constexpr Vec2 kSwordNamePosition{0, 520};
inline constexpr Vec2 kSwordNameSize{680, 56};
inline constexpr Vec2 kPowerPanelPosition{0, 432};
inline constexpr Vec2 kPowerPanelSize{560, 104};
inline constexpr std::array<float, 3> kPowerLineY{464, 432, 400};
inline constexpr Vec2 kPowerLineSize{540, 30};
inline constexpr Vec2 kBarPosition{0, 336};
inline constexpr Vec2 kBarSize{600, 46};
inline constexpr Vec2 kBarFillSize{588, 34};
inline constexpr Vec2 kBarIconPosition{-318, 336};
inline constexpr Vec2 kBarIconSize{58, 58};
inline constexpr Vec2 kAutoButtonPosition{0, -452};
inline constexpr Vec2 kAutoButtonSize{280, 96};
inline constexpr Vec2 kAutoIconPosition{-88, 0};
inline constexpr Vec2 kAutoIconSize{72, 72};
inline constexpr Vec2 kAutoLabelPosition{36, 16};
inline constexpr Vec2 kAutoTermPosition{36, -20};
inline constexpr Vec2 kAutoTextSize{180, 32};
}  // namespace forgepage

// The raid page: the boss line, its hit points, the endless-raid markers.
namespace raidpage {
inline constexpr Vec2 kPanelPosition{0, 440};
inline constexpr Vec2 kPanelSize{640, 200};
inline constexpr Vec2 kNamePosition{0, 492};
inline constexpr Vec2 kNameSize{620, 90};
inline constexpr Vec2 kBarPosition{0, 410};
inline constexpr Vec2 kBarSize{580, 44};
inline constexpr Vec2 kBarFillSize{568, 32};
inline constexpr Vec2 kBadgePosition{-236, 360};
inline constexpr Vec2 kInfinityPosition{250, 360};
inline constexpr Vec2 kMarkerSize{48, 48};
inline constexpr Vec2 kBadgeTextPosition{70, 0};
inline constexpr Vec2 kBadgeTextSize{100, 40};
}  // namespace raidpage

// The panels laid over the world: skills, sword book, shop, options. Their parts are placed from the
// panel's centre.
namespace panel {
inline constexpr Vec2 kPosition{0, 22};
inline constexpr Vec2 kSize{690, 1060};
inline constexpr float kRadius = 26;
inline constexpr Vec2 kBannerPosition{0, 500};
inline constexpr Vec2 kBannerSize{440, 110};
inline constexpr Vec2 kTitlePosition{0, 500};
inline constexpr Vec2 kTitleSize{300, 56};
inline constexpr Vec2 kCloseButtonPosition{300, 482};
inline constexpr Vec2 kCloseButtonSize{64, 64};
}  // namespace panel

namespace skillpage {
inline constexpr int kRows = 8;
inline constexpr float kFirstRowY = 376, kRowStep = 112;
inline constexpr Vec2 kRowSize{650, 104};
inline constexpr float kRowRadius = 16;
inline constexpr Vec2 kIconPosition{-270, 10};
inline constexpr Vec2 kIconSize{72, 72};
inline constexpr Vec2 kLevelPosition{-270, -36};
inline constexpr Vec2 kLevelSize{100, 26};
inline constexpr Vec2 kNamePosition{-50, 30};
inline constexpr Vec2 kNameSize{320, 32};
inline constexpr Vec2 kDescPosition{-50, -16};
inline constexpr Vec2 kDescSize{320, 64};
inline constexpr float kDescFont = 15;
inline constexpr Vec2 kPricePosition{240, 0};
inline constexpr Vec2 kPriceSize{140, 78};
inline constexpr Vec2 kPriceIconPosition{0, 16};
inline constexpr Vec2 kPriceIconSize{32, 32};
}  // namespace skillpage

namespace bookpage {
inline constexpr int kSwords = 43;
inline constexpr int kColumns = 4;
inline constexpr Vec2 kViewportPosition{0, -40};
inline constexpr Vec2 kViewportSize{650, 920};
inline constexpr Vec2 kCellStep{160, 172};
inline constexpr Vec2 kCellSize{148, 162};
inline constexpr float kContentPadding = 8;
inline constexpr Vec2 kFramePosition{0, 12};
inline constexpr Vec2 kFrameSize{128, 122};
inline constexpr Vec2 kPictureSize{108, 108};
inline constexpr Vec2 kLockIconSize{54, 54};
inline constexpr Vec2 kNumberPosition{0, -62};
inline constexpr Vec2 kNumberSize{140, 26};
}  // namespace bookpage

namespace shoppage {
inline constexpr Vec2 kIconPosition{0, 110};
inline constexpr Vec2 kIconSize{200, 200};
inline constexpr Vec2 kTextPosition{0, -60};
inline constexpr Vec2 kTextSize{560, 60};
inline constexpr Vec2 kSubTextPosition{0, -120};
inline constexpr std::string_view kText = "상점 준비 중";
inline constexpr std::string_view kSubText = "곧 멋진 상품들이 입고됩니다!";
}  // namespace shoppage

namespace optionpage {
struct Row {
    std::string_view label, operation;
};
// In the order of the option buttons: music, effect sounds, keep-screen-on.
inline constexpr std::array<Row, 3> kRows{{
    {"배경 음악", "Func.OptionBgmOnOff"},
    {"효과음", "Func.OptionEffectSoundOnOff"},
    {"화면 켜짐 유지", "Func.OptionKeepScreen"},
}};
inline constexpr float kFirstRowY = 320, kRowStep = 140;
inline constexpr Vec2 kRowSize{620, 116};
inline constexpr Vec2 kLabelPosition{-130, 0};
inline constexpr Vec2 kLabelSize{300, 50};
inline constexpr Vec2 kOnPosition{120, 0}, kOffPosition{240, 0};
inline constexpr Vec2 kButtonSize{108, 68};
inline constexpr Vec2 kVersionPosition{0, -480};
inline constexpr Vec2 kVersionSize{500, 36};
}  // namespace optionpage

}  // namespace content::mainscene
