#pragma once

// Every tuning value of the main scene: tuning the game is this one file. World values are in units
// (100 logical pixels each with the main camera); UI values are logical pixels, offsets of an element's
// centre from its parent's centre on the 720×1280 canvas.

#include <array>
#include <string_view>

#include "engine/core/Math.h"
#include "game/data/StringDataScript.h"
#include "game/events/AdRewards.h"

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
}  // namespace forge

// The raid world at x −15.
namespace raid {
inline constexpr Vec3 kBackdropPosition{-15, 0, 0};
inline constexpr Vec3 kBackdropCopyPosition{-7.8f, 0, 0};
inline constexpr Vec3 kMonsterPosition{-15, -0.4f, 0};
inline constexpr Vec2 kBossSize{4.2f, 4.2f};
inline constexpr int kRaidSwords = 42;
// The swords left behind stand on either side of the boss, one to the left and one to the right in
// turn, so that any number of them stands balanced: each side fills an inner arc from the top down,
// then an outer one. The top stays clear, so their numbers rise free of the rage gauge.
inline constexpr Vec3 kSwordsCentre{-15, -0.65f, 0};
inline constexpr float kInnerArcRadius = 2.2f;
inline constexpr float kOuterArcRadius = 2.8f;
inline constexpr float kArcTop = 35;    // degrees from straight up where each side starts
inline constexpr float kArcSpan = 110;  // degrees each side spans downwards
inline constexpr Vec2 kRaidSwordSize{0.6f, 0.6f};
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
// Medal and gem changes beside the counters, in the HUD's pixels over every panel.
inline constexpr float kMedalNumberSize = 26;
inline constexpr Vec2 kMedalNumberBox{240, 30};
inline constexpr float kMedalNumberOutline = 3;
inline constexpr float kMedalNumberRise = -10;  // downward, away from the HUD strip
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
// The new sword's popup, in units as it shows, from its centre (it rises to 0.2 above the origin).
inline constexpr Vec3 kRewardBannerOffset{0, 0.8f, 0};
inline constexpr Vec3 kRewardMedalOffset{-0.55f, -0.45f, 0};
inline constexpr Vec2 kRewardMedalSize{0.62f, 0.62f};
inline constexpr Vec3 kRewardAmountOffset{-0.18f, -0.45f, 0};
inline constexpr float kRewardAmountSize = 48;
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
inline constexpr float kSwordName = 38;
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
// The plus and minus numbers drop from just below the counters, right-aligned under their amounts,
// in a lane of their own above the sword's line (the game adds (0.7, −0.1) pixels to these anchors).
inline constexpr Vec2 kMedalDisplayPosition{-153, 545};
inline constexpr Vec2 kGemDisplayPosition{207, 545};
inline constexpr int kChangeNumberSorting = 50;  // their canvas draws over every page and popup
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
inline constexpr Vec2 kMarkPosition{0, -50};  // a gold bar under the current page's button
inline constexpr Vec2 kMarkSize{84, 6};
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
inline constexpr Vec2 kSwordNamePosition{0, 506};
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
inline constexpr Vec2 kNameSize{620, 120};  // room for its two lines at a larger text size
inline constexpr Vec2 kBarPosition{0, 410};
inline constexpr Vec2 kBarSize{580, 44};
inline constexpr Vec2 kBarFillSize{568, 32};
inline constexpr Vec2 kBadgePosition{-236, 360};
inline constexpr Vec2 kInfinityPosition{250, 360};
inline constexpr Vec2 kMarkerSize{48, 48};
// Clear of the badge's wings (they reach its box's edge).
inline constexpr Vec2 kBadgeTextPosition{92, 0};
inline constexpr Vec2 kBadgeTextSize{112, 40};
}  // namespace raidpage

// The raid fight: the bosses' animations, the hit effects and damage numbers, the victory popup.
namespace raidfight {
inline constexpr Color kNumber = Color::rgb(0xf3e6ff);
inline constexpr Color kNumberOutline = Color::rgb(0x2a0f4a);
inline constexpr Color kCriticalNumber = Color::rgb(0xff3b4e);
inline constexpr Color kAimNumber = Color::rgb(0xffb43c);  // the creature's fire and the berserker
inline constexpr Color kAimOutline = Color::rgb(0x4a1500);
// Raid damage runs to twenty digits: smaller than the forge's numbers.
inline constexpr float kNumberSize = 44, kCriticalSize = 58, kCaptionSize = 30;
inline constexpr Vec2 kNumberBox{500, 90};  // in label pixels: at the numbers' scale about 600 of the screen's
inline constexpr Color kSpark = Color::rgb(0xd6a8ff);
inline constexpr Color kSparkEnd = Color::rgb(0x7a3cff, 0);
// The hit clip must end within the second after a defeat, before the next boss replaces it.
inline constexpr float kIdleSeconds = 1.6f, kHitSeconds = 0.35f;
inline constexpr float kNumberLifetime = 0.7f;  // the longest tween of a damage number
inline constexpr float kHitLifetime = 0.4f;
inline constexpr Vec2 kSlashSize{1.6f, 1.6f};
inline constexpr float kSlashFrom = 0.5f, kSlashTo = 1.25f;
inline constexpr float kSlashTurn = 35;  // degrees each hit's slash turns through
inline constexpr int kSparkBurst = 10;
inline constexpr float kSparkSpeedMin = 2, kSparkSpeedMax = 4.5f, kSparkLife = 0.35f;
inline constexpr float kSparkSizeFrom = 0.18f, kSparkSizeTo = 0.04f;
inline constexpr Vec2 kCubeSize{3.6f, 3.6f};
// The raid page's roadmap button, at the top right of the boss panel.
inline constexpr Vec2 kRoadmapPosition{262, 514};
inline constexpr Vec2 kRoadmapSize{100, 48};
// The victory popup over the play field.
inline constexpr Vec2 kPopupPosition{0, 60};
inline constexpr Vec2 kPopupSize{540, 420};
inline constexpr Vec2 kPopupRibbonPosition{0, 190};
inline constexpr Vec2 kPopupRibbonSize{460, 110};
inline constexpr Vec2 kPopupTitlePosition{0, 196};
inline constexpr Vec2 kPopupTitleSize{300, 56};
inline constexpr std::string_view kPopupTitle = "승리!";
inline constexpr Vec2 kPopupNamePosition{0, 96};
inline constexpr Vec2 kPopupNameSize{500, 50};
inline constexpr Vec2 kPopupCaptionPosition{0, 30};
inline constexpr std::string_view kPopupCaption = "처치 보상";
inline constexpr Vec2 kPopupRewardPosition{0, -34};
inline constexpr Vec2 kPopupRewardSize{380, 72};
inline constexpr Vec2 kPopupMedalPosition{-130, 0};
inline constexpr Vec2 kPopupMedalSize{60, 60};
inline constexpr Vec2 kPopupAmountPosition{40, 0};
inline constexpr Vec2 kPopupAmountSize{260, 60};
inline constexpr Vec2 kPopupClosePosition{0, -140};
inline constexpr Vec2 kPopupCloseSize{220, 76};
inline constexpr std::string_view kPopupClose = "확인";
}  // namespace raidfight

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
// The shop scrolls; its potion offers end it, one viewport below the scroll position the potion
// buttons of the raid page jump to.
inline constexpr Vec2 kViewportPosition{0, -40};
inline constexpr Vec2 kViewportSize{650, 920};
// The offers above the potions, laid out as the potion offers are: from the top of the content.
inline constexpr float kTopPadding = 40;
inline constexpr float kSectionTitleHeight = 100;
inline constexpr Vec2 kSectionTitleSize{600, 50};
inline constexpr float kRowStep = 216;
inline constexpr Vec2 kRowSize{620, 188};
inline constexpr Vec2 kPicturePosition{-232, 0};
inline constexpr Vec2 kPictureSize{140, 140};
// The name reaches to the buy button, so that a long one keeps its size.
inline constexpr Vec2 kNamePosition{-17.5f, 42};
inline constexpr Vec2 kNameSize{275, 40};
inline constexpr Vec2 kGivesPosition{-30, -18};
inline constexpr Vec2 kGivesSize{250, 70};
inline constexpr Vec2 kBuyPosition{206, 0};
inline constexpr Vec2 kBuySize{160, 96};
inline constexpr Vec2 kBuyIconPosition{-48, 0};
inline constexpr Vec2 kBuyIconSize{40, 40};
inline constexpr Vec2 kBuyPricePosition{18, 0};
inline constexpr Vec2 kBuyPriceSize{104, 40};
inline constexpr Vec2 kCoverIconPosition{206, 0};
inline constexpr Vec2 kCoverIconSize{96, 96};
inline constexpr Vec2 kCoverTextPosition{-60, 0};
inline constexpr Vec2 kCoverTextSize{360, 50};
inline constexpr Color kGemRow = Color::rgb(0x1f2c3a, 0.95f);
inline constexpr Color kGemButton = Color::rgb(0x1f7f9a);
inline constexpr Color kMedalButton = Color::rgb(0x9a6a1f);
inline constexpr Color kCover = Color::rgb(0x0b0705, 0.82f);
inline constexpr std::string_view kOwned = "구매 완료", kUnavailable = "구매 불가";
// What each group of offers is called.
inline constexpr std::string_view kMedalsTitle = "메달 상품", kSpiritsTitle = "정령", kSnowmanTitle = "눈사람",
                                  kNoAdTitle = "광고 제거", kPacksTitle = "NO-AD 패키지";
// What the no-ad option and the packs give besides medals.
inline constexpr std::string_view kRemovesAds = "하단 광고 제거";
// The purchase success popup: the bought product's phrase, then the fixed rest of the sentence.
inline constexpr std::string_view kSuccessTitle = "구매 완료";
inline constexpr std::string_view kSuccessRest = "구매했습니다!";
inline constexpr Vec2 kSuccessSize{560, 520};
inline constexpr Vec2 kSuccessPicturePosition{0, 96};
inline constexpr Vec2 kSuccessPictureSize{170, 170};
inline constexpr Vec2 kSuccessAmountPosition{0, -40};
inline constexpr Vec2 kSuccessAmountSize{520, 44};
inline constexpr Vec2 kSuccessRestPosition{0, -90};
inline constexpr Vec2 kSuccessConfirmPosition{0, -180};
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
inline constexpr Color kChosen = Color::rgb(0xffb050);
inline constexpr Color kOther = Color::rgb(0x3a2418);
inline constexpr Color kOtherText = Color::rgb(0xb8a48c);
// The text size's row, under the cloud save's row and its bring-back button: a shorter label
// beside three buttons.
inline constexpr std::string_view kTextSizeLabel = "글자 크기";
inline constexpr float kTextSizeRowY = kFirstRowY - 4 * kRowStep - 100;
inline constexpr Vec2 kTextSizeLabelPosition{-190, 0};
inline constexpr Vec2 kTextSizeLabelSize{180, 50};
inline constexpr float kTextSizeFirstX = 0;
inline constexpr Vec2 kVersionPosition{0, -480};
inline constexpr Vec2 kVersionSize{500, 36};
}  // namespace optionpage

// Raid potions and berserker mode.
namespace potions {
struct Potion {
    std::string_view name;
    Color color;  // of its liquid and its particles
};
inline constexpr std::array<Potion, 4> kPotions{{
    {"힘의 물약", Color::rgb(0xff3a3a)},
    {"용맹의 물약", Color::rgb(0x3a8aff)},
    {"거인의 물약", Color::rgb(0xffc21a)},
    {"치명의 물약", Color::rgb(0xc04aff)},
}};
// Raid hit factors of potions 1 to 3 (potion 4 makes every hit critical) and the seconds of real
// time one use adds.
inline constexpr std::array<float, 3> kFactors{1.5f, 2, 3};
inline constexpr int kBuffTime = 60;
// The offers' effect lines: "60초 동안" + "레이드 공격력 " + factor + "배", or the critical one.
inline constexpr std::string_view kDuration = "초 동안", kFactorEffect = "레이드 공격력 ", kFactorUnit = "배";
inline constexpr std::string_view kCriticalEffect = "레이드 공격 모두 치명타";
inline constexpr std::string_view kSectionTitle = "레이드 물약";
// The raid page's buttons, below the play field.
inline constexpr float kButtonY = -452, kFirstButtonX = -246, kButtonStepX = 164;
inline constexpr Vec2 kButtonSize{116, 116};
inline constexpr Vec2 kMarkerSize{146, 146};
inline constexpr Vec2 kTimePosition{0, -44};
inline constexpr Vec2 kTimeSize{130, 30};
inline constexpr Vec2 kCountPosition{44, 42};
inline constexpr Vec2 kCountSize{70, 30};
inline constexpr float kTimeFont = 21, kCountFont = 20;
inline constexpr Color kTimeColor = Color::rgb(0xfff1a8);
// The shop's offers, from the top of the viewport the shop scrolls to.
inline constexpr float kSectionTitleDepth = 44;
inline constexpr Vec2 kSectionTitleSize{600, 50};
inline constexpr float kFirstRowDepth = 166, kRowStep = 204;
inline constexpr Vec2 kRowSize{620, 188};
inline constexpr Vec2 kPicturePosition{-232, 0};
inline constexpr Vec2 kPictureSize{140, 140};
inline constexpr Vec2 kNamePosition{-30, 50};
inline constexpr Vec2 kNameSize{250, 40};
// Clear of the name above it, so that a larger text size keeps the two apart.
inline constexpr Vec2 kEffectPosition{-30, 3};
inline constexpr Vec2 kEffectSize{250, 54};
inline constexpr Vec2 kHeldPosition{-30, -52};
inline constexpr Vec2 kHeldSize{250, 34};
inline constexpr Vec2 kBuyPosition{206, 0};
inline constexpr Vec2 kBuySize{160, 96};
inline constexpr Vec2 kBuyIconPosition{-46, 0};
inline constexpr Vec2 kBuyIconSize{40, 40};
inline constexpr Vec2 kBuyPricePosition{18, 0};
inline constexpr Vec2 kBuyPriceSize{100, 40};
inline constexpr Color kRow = Color::rgb(0x2e2042, 0.95f);
inline constexpr float kNameLightening = 0.3f;  // an offer's name: its potion's colour towards white
inline constexpr Color kBuyButton = Color::rgb(0x5a3a9a);
// The particles of the running potions rise around the boss, one stream each.
inline constexpr std::array<Vec3, 4> kParticleOffsets{{{-1.6f, -1.9f, 0}, {1.6f, -1.9f, 0}, {-0.7f, -2.2f, 0},
                                                       {0.7f, -2.2f, 0}}};
inline constexpr float kParticleRate = 10, kParticleLife = 1.8f;
inline constexpr float kParticleSpeedMin = 0.9f, kParticleSpeedMax = 1.7f, kParticleSpread = 50;
inline constexpr float kParticleSizeFrom = 0.5f, kParticleSizeTo = 0.16f;
inline constexpr int kParticleSorting = 4;
}  // namespace potions
namespace berserker {
inline constexpr int kGaugeCount = 100;  // the gauge is full at the tap that starts the mode
inline constexpr int kModeSeconds = 10;   // of scaled time
// The rage gauge under the boss line.
inline constexpr Vec2 kGaugePosition{20, 298};
inline constexpr Vec2 kGaugeSize{440, 62};
inline constexpr Vec2 kIconPosition{-226, 298};
inline constexpr Vec2 kIconSize{76, 76};
// The character wanders about the centre of the play field.
inline constexpr Vec2 kAreaPosition{0, -64};
inline constexpr Vec2 kSize{220, 220};
// His place is over his head, where his aimed shots start and their numbers show above him.
inline constexpr Vec2 kPivot{0.5f, 0.88f};
inline constexpr Vec2 kAimPosition{0, -84};  // the reticle round his body
inline constexpr Vec2 kAimSize{260, 260};
inline constexpr float kIdleSeconds = 1.2f, kHitSeconds = 0.35f;
// The fire backdrop burns over the raid backdrop, behind the boss.
inline constexpr int kFireSorting = -5;
}  // namespace berserker

// The popups over the pages. Their parts are placed from the centre of the popup's panel; the
// banner and the close button sit at the panel's top edge.
namespace popups {
inline constexpr Color kDim = Color::rgb(0x000000, 0.62f);
inline constexpr float kBannerInset = 30;          // banner and title centre below the top edge
inline constexpr Vec2 kCloseInset{45, 48};          // the close button from the top right corner
inline constexpr Vec2 kConfirmSize{220, 84};
inline constexpr float kTextFont = 23;
// The sword detail, opened from a sword-book cell.
inline constexpr Vec2 kDetailPosition{0, 30};
inline constexpr Vec2 kDetailSize{600, 900};
inline constexpr std::string_view kDetailTitle = "방패 정보";
inline constexpr Vec2 kDetailFramePosition{0, 232};
inline constexpr Vec2 kDetailFrameSize{280, 280};
inline constexpr Vec2 kDetailPictureSize{250, 250};
inline constexpr Vec2 kDetailNamePosition{0, 56};
inline constexpr Vec2 kDetailNameSize{560, 56};
inline constexpr float kDetailNameFont = 34;
inline constexpr Vec2 kDetailDescPosition{0, -170};  // its text hangs from the top, under the name
inline constexpr Vec2 kDetailDescSize{540, 380};
inline constexpr float kDetailDescFont = 23;
inline constexpr Vec2 kDetailOkPosition{0, -380};
inline constexpr std::string_view kOk = "확인";
// The roadmap: the map of the thirty stages with a pin on the stage being played.
inline constexpr std::string_view kRoadmapTitle = "로드맵";
inline constexpr Vec2 kMapPosition{0, -40};
inline constexpr Vec2 kMapSize{560, 875};
// Where the map's art puts its stops (art pixels, y down): rows of five winding up from the bottom.
inline constexpr Vec2 kMapArtSize{640, 1000};
inline constexpr Vec2 kFirstStop{110, 900};
inline constexpr Vec2 kStopStep{105, 150};
inline constexpr int kStopsPerRow = 5;
inline constexpr float kStopWave = 18;
inline constexpr Vec2 kPinSize{48, 64};
inline constexpr float kPinLift = 46;  // from the stop to the pin's centre: its tip on the stop's rim
// The questions of the brazier and of spirit 4: what they start is the companion's.
inline constexpr Vec2 kQuestionPosition{0, 60};
inline constexpr Vec2 kQuestionSize{560, 660};
inline constexpr std::string_view kBrazierTitle = "화로";
inline constexpr std::string_view kBrazierText =
    "화로에 불을 붙이면 매초 메달 10개를 태우며\r\n망치질 힘이 2배가 됩니다.\r\n불을 붙일까요?";
inline constexpr std::string_view kBrazierConfirm = "불 붙이기";
inline constexpr std::string_view kKoonTitle = "쿤";
inline constexpr std::string_view kKoonText =
    "쿤을 깨우면 망치질마다 메달 100개를 쓰고\r\n10배의 힘으로 내리칩니다.\r\n쿤을 깨울까요?";
inline constexpr std::string_view kKoonConfirm = "깨우기";
inline constexpr Vec2 kQuestionPicturePosition{0, 130};
inline constexpr Vec2 kQuestionPictureSize{210, 210};
inline constexpr Vec2 kQuestionTextPosition{0, -66};
inline constexpr Vec2 kQuestionTextSize{540, 170};  // up to the picture: room for its lines wrapped
inline constexpr Vec2 kConfirmPosition{-126, -228};
inline constexpr Vec2 kCancelPosition{126, -228};
inline constexpr std::string_view kCancel = "취소";
// The question the back key asks with nothing open.
inline constexpr std::string_view kQuitTitle = "게임 종료";
inline constexpr std::string_view kQuitText = "게임을 종료할까요?\n진행 상황은 모두 저장되어 있습니다.";
inline constexpr std::string_view kQuitConfirm = "종료";
inline constexpr std::string_view kQuitPicture = "forge/anvil";
}  // namespace popups

// The first-run tutorial: eight pages, each a title plate with its title over the band, a picture
// and the teaching text under it.
namespace tutorial {
inline constexpr Vec2 kPanelPosition{0, 0};
inline constexpr Vec2 kPanelSize{660, 1100};
inline constexpr Vec2 kTitlePosition{0, 440};
inline constexpr Vec2 kTitleArtSize{480, 112};     // the plates' own size
inline constexpr Vec2 kTitleTextPosition{16, 444};  // the plate's band is right of its medallion
inline constexpr Vec2 kTitleTextSize{340, 56};
inline constexpr float kTitleFont = 34;
inline constexpr Vec2 kPicturePosition{0, 160};
inline constexpr Vec2 kPictureArtSize{600, 400};  // the pages' own size
inline constexpr Vec2 kTextPosition{0, -150};
inline constexpr Vec2 kTextSize{580, 190};
inline constexpr float kTextFont = 25;
inline constexpr float kDotsY = -290, kDotStep = 46;
inline constexpr Vec2 kDotSize{30, 30};
inline constexpr Vec2 kPrevPosition{-250, -290}, kNextPosition{250, -290};
inline constexpr Vec2 kPagingSize{110, 76};
inline constexpr Vec2 kTogglePosition{-110, -400};
inline constexpr Vec2 kToggleSize{300, 60};
inline constexpr Vec2 kBoxPosition{-120, 0};
inline constexpr Vec2 kBoxSize{46, 46};
inline constexpr Vec2 kCheckSize{28, 28};
inline constexpr Vec2 kToggleLabelPosition{36, 0};
inline constexpr Vec2 kToggleLabelSize{230, 50};
inline constexpr std::string_view kToggleLabel = "다시 보지 않기";
inline constexpr Vec2 kClosePosition{190, -400};
inline constexpr Vec2 kCloseSize{200, 80};
inline constexpr std::string_view kPrev = "이전", kNext = "다음", kClose = "닫기";
// "{}" in a text stands for the number the page states.
struct Page {
    std::string_view title, text;
    double number = 0;
};
inline constexpr std::array<Page, 8> kPages{{
    {"망치질", "모루 위의 방패를 두드려 망치질하세요.\r\n남은 망치질 수가 0이 되면 방패의 레벨이 오르고,\r\n"
              "최고 레벨을 넘기면 더 좋은 방패로 바뀝니다."},
    {"황금 메달", "망치질을 하면 가끔 황금 메달이 떨어집니다.\r\n메달은 위쪽 메달 칸으로 날아가 쌓이고,\r\n"
                 "스킬과 물약을 사는 데 쓰입니다."},
    {"스킬", "메달로 여덟 가지 스킬을 배우세요.\r\n망치질 힘과 자동 망치질 속도,\r\n메달과 치명타 확률이 오릅니다.\r\n"
            "버튼을 누르고 있으면 계속 배웁니다."},
    {"도감", "새 방패를 만들 때마다 보상 메달을 받고\r\n도감에 방패가 하나씩 채워집니다.\r\n"
            "도감의 방패를 누르면 이야기를 볼 수 있습니다."},
    {"레이드", "레이드에서는 보스를 두드려 공격합니다.\r\n보스를 쓰러뜨리면 메달을 받고 다음 단계가 열립니다.\r\n"
              "{}단계를 넘기면 무한 레이드가 기다립니다.",
     game::kBossStages},
    {"물약", "메달로 산 물약을 마시면 잠시 동안\r\n레이드 공격이 강해집니다.\r\n"
            "분노 게이지가 차면 광전사가 함께 싸웁니다."},
    {"동료", "정령과 크리처가 망치질과 공격을 도와줍니다.\r\n"
            "눈사람은 메달을 만들고, 화로는 불타는 동안\r\n망치질 힘을 두 배로 만듭니다."},
    {"상점", "보석으로 메달 꾸러미와 정령, 눈사람을 살 수 있습니다.\r\n"
            "광고를 보면 보석과 {}분 동안 두 배의 힘을 받습니다.\r\n이제 망치를 들어 볼까요?",
     game::kBuffRewardMinutes},
}};
}  // namespace tutorial

// The creature: hatched, it rides with the camera (its holder is a child of the main camera in pixels
// of the 720×1280 view) beside the shield on the forge and beside the boss on the raid.
namespace creature {
inline constexpr Vec3 kViewOffset{0, 0, 10};  // from the camera to the plane of the world
inline constexpr float kPixel = 0.01f;         // world units per pixel of the view
inline constexpr float kHolderX = -228;        // its height follows the page
inline constexpr Vec2 kFormSize{230, 230};
inline constexpr int kSorting = 6;             // over the shield, under the hit effects
// Where its blows and its fire land, from its centre: on the shield's left, or on the boss.
inline constexpr Vec3 kHitOffset{118, 14, 0};
inline constexpr float kIdleSeconds = 1.8f;
// Hammering: the hammer held up in its right hand swings down onto the shield at mid-clip and back.
inline constexpr float kHammerSeconds = 0.9f, kHammerHitAt = 0.45f;
inline constexpr Vec2 kHammerOffset{0.4f, -0.12f}, kHammerSize{0.46f, 0.46f}, kHammerPivot{0.5f, 0.06f};
inline constexpr float kHammerSwing = -80;  // degrees, clockwise towards the shield  // degrees each way
// Fire breath: five bursts of flame from its mouth, each a hit on the boss.
inline constexpr float kBreathSeconds = 1.6f;
inline constexpr std::array<float, 5> kFireHitsAt{0.3f, 0.5f, 0.7f, 0.9f, 1.1f};
inline constexpr Vec2 kFlameOffset{0.1f, 0.1f}, kFlameSize{1.7f, 0.85f}, kFlamePivot{0.03f, 0.5f};
inline constexpr float kFlameFrom = 0.12f, kFlameTo = 0.82f;
// The panel, opened by the creature button on the forge page.
inline constexpr Vec2 kButtonPosition{-252, -452};
inline constexpr Vec2 kButtonSize{150, 100};
inline constexpr Vec2 kButtonIconPosition{0, 14}, kButtonIconSize{70, 70};
inline constexpr Vec2 kButtonLabelPosition{0, -34}, kButtonLabelSize{150, 26};
inline constexpr std::string_view kButtonLabel = "크리처";
inline constexpr Vec2 kButtonTimerPosition{0, 62}, kButtonTimerSize{190, 30};
inline constexpr Vec2 kPanelPosition{0, 20};
inline constexpr Vec2 kPanelSize{620, 980};
inline constexpr std::string_view kTitle = "크리처";
inline constexpr Vec2 kDenPosition{0, 250}, kDenSize{500, 328};
inline constexpr Vec2 kPicturePosition{0, 232}, kPictureSize{250, 250};
inline constexpr float kEggWobbleSeconds = 2.2f, kEggWobble = 9;  // degrees
inline constexpr Vec2 kBadgePosition{190, 380}, kBadgeSize{130, 44};
inline constexpr std::array<std::string_view, 3> kBadges{"수습", "정예", "극강"};
inline constexpr std::array<Color, 3> kBadgeColors{Color::rgb(0x3f8a4a), Color::rgb(0x3a64b8), Color::rgb(0xb8862a)};
inline constexpr Vec2 kNamePosition{0, 44}, kNameSize{580, 50};
inline constexpr float kNameFont = 32;
inline constexpr Vec2 kHatchPosition{0, 0}, kHatchSize{400, 40};
inline constexpr Vec2 kDesc1Position{0, -44}, kDesc2Position{0, -118}, kDescSize{540, 66};
inline constexpr float kDescFont = 20;
inline constexpr Vec2 kExpPosition{0, -190}, kExpSize{520, 40}, kExpFillSize{508, 28};
inline constexpr Vec2 kSliderPosition{90, -258}, kSliderSize{400, 36};
inline constexpr Vec2 kSliderHandleSize{44, 44};
inline constexpr Vec2 kPricePosition{-262, -258}, kPriceIconSize{40, 40}, kPriceTextPosition{-176, -258};
inline constexpr Vec2 kPriceTextSize{124, 36};
inline constexpr Vec2 kFeedPosition{-140, -370}, kUpgradePosition{140, -370}, kActionSize{250, 100};
inline constexpr Vec2 kActionIconPosition{-80, 0}, kActionIconSize{64, 64}, kActionLabelPosition{30, 0};
inline constexpr Vec2 kActionLabelSize{150, 40};
inline constexpr Vec2 kGemPricePosition{30, -62}, kGemIconPosition{-30, 0}, kGemIconSize{34, 34};
inline constexpr Vec2 kGemTextPosition{28, 0}, kGemTextSize{100, 34};
inline constexpr std::string_view kFeed = "먹이 주기", kUpgrade = "진화";
// The effects pop up over the picture; their holder counts in hundreds of pixels, as the effects' moves do.
inline constexpr float kEffectScale = 100;
inline constexpr Vec2 kEffectPictureSize{13, 13};
inline constexpr int kEffects = 2;
inline constexpr Color kSliderFill = Color::rgb(0xffc23a);
inline constexpr Color kBreathGlow = Color::rgb(0xffe4c4);  // the body as it breathes fire
}  // namespace creature

// The snowman beside the barrel on the forge, the snow it brings and the brazier's button.
namespace snowman {
inline constexpr Vec3 kPosition{2.5f, -3.0f, 0};
inline constexpr Vec2 kSize{1.55f, 1.55f};
inline constexpr int kSorting = 4;
inline constexpr float kIdleSeconds = 2.4f;
struct Flake {
    float x, y, size;
    int drop, rotate;  // seconds
};
// The flakes fall from above the forge page through the bottom, each at its own pace.
inline constexpr std::array<Flake, 10> kFlakes{{{-320, 700, 26, 14, 5},  {-230, 900, 18, 11, 4}, {-130, 760, 30, 16, 6},
                                                 {-40, 1040, 20, 12, 3},  {60, 820, 24, 15, 5},  {150, 980, 16, 10, 4},
                                                 {240, 720, 28, 13, 6},   {320, 1100, 20, 12, 3}, {-280, 1180, 16, 9, 4},
                                                 {200, 1250, 22, 14, 5}}};
inline constexpr float kFlakeAlpha = 0.8f;
}  // namespace snowman
namespace brazier {
inline constexpr Vec2 kButtonPosition{252, -452};
inline constexpr Vec2 kButtonSize{150, 100};
inline constexpr Vec2 kLookPosition{0, 14}, kLookSize{84, 84};
inline constexpr Vec2 kLabelPosition{0, -34}, kLabelSize{150, 26};
inline constexpr std::string_view kLabel = "화로";
inline constexpr float kFlickerSeconds = 0.9f;
inline constexpr Color kFlicker = Color::rgb(0xffe0a0);
}  // namespace brazier

// The candy mini-game over the forge: the candy area covers the screen, its origin at the centre,
// where a run's first candy appears. Candies bounce off the sides and the top and pay out on the
// bottom wall just below the screen. Physics moves them in metres (100 pixels each).
namespace candy {
inline constexpr Vec2 kAreaSize{720, 1280};
inline constexpr Vec2 kCandySize{180, 180};
// The candies of a run take turns in these flavours, the first one pink.
inline constexpr std::array<std::string_view, 4> kFlavours{
    "events/candy", "events/candy_flavour_1", "events/candy_flavour_2", "events/candy_flavour_3"};
// The candy's disc within its picture (a disc of 84 of 256 pixels, 28 above the centre): what the
// walls meet.
inline constexpr Vec2 kDiscOffset{0, 20};
inline constexpr float kDiscRadius = 59;
inline constexpr float kBounceRadius = 52;  // the solid part, a little inside the disc
inline constexpr float kBounce = 0.55f;
inline constexpr float kMass = 1;  // kilograms
inline constexpr int kCandies = 16;  // the most in play at once
inline constexpr Vec2 kBottomWallPosition{0, -780};  // its top just below the screen: a candy pays as it leaves
inline constexpr Vec2 kBottomWallSize{2160, 200};
inline constexpr Vec2 kSideWallPosition{460, 0};  // mirrored for the left one
inline constexpr Vec2 kSideWallSize{200, 4000};
inline constexpr Vec2 kCeilingPosition{0, 660};  // under the balance counters
inline constexpr Vec2 kCeilingSize{2160, 200};
// The pieces that burst from a tapped candy.
inline constexpr int kPieceBurst = 3;  // of each of the three kinds
inline constexpr float kPieceSpeedMin = 220, kPieceSpeedMax = 460, kPieceLife = 0.55f;
inline constexpr float kPieceSizeFrom = 40, kPieceSizeTo = 16;
inline constexpr Vec2 kPieceGravity{0, -1100};
// The combo number pops up over the play field and rises; each tap restarts the one number.
inline constexpr int kComboNumbers = 1;
inline constexpr Vec2 kComboOffset{0, 120};
inline constexpr Vec2 kComboCaptionOffset{0, -58};
inline constexpr float kComboFont = 76, kComboCaptionFont = 30;
inline constexpr float kComboRise = 60, kComboLifetime = 0.9f;
inline constexpr Color kComboColor = Color::rgb(0xfff2fa);
inline constexpr Color kComboOutline = Color::rgb(0xc2185b);
inline constexpr Color kComboCaptionColor = Color::rgb(0xffd24a);
inline constexpr std::string_view kComboCaption = "COMBO";
// The hint over the play field while candies are in play.
inline constexpr Vec2 kHintPosition{0, 250};
inline constexpr Vec2 kHintSize{560, 96};
inline constexpr Vec2 kHintTextSize{420, 60};
inline constexpr float kHintFont = 28;
inline constexpr std::string_view kHint = "사탕을 터치해 콤보를 이어가세요!";
// Display-only medals of the combo reward: what the pool holds is the most that show at once.
inline constexpr int kShownMedals = 40;
inline constexpr int kPaidMedals = 24;  // the candies' own medals; the pool grows, each one pays
// The result popup.
inline constexpr Vec2 kPopupPosition{0, 40};
inline constexpr Vec2 kPopupSize{600, 760};
inline constexpr std::string_view kPopupTitle = "캔디 콤보";
inline constexpr Vec2 kPicturePosition{0, 150};
inline constexpr Vec2 kPictureSize{540, 338};
inline constexpr Vec2 kCountPosition{0, 40};  // on the picture's ribbon
inline constexpr Vec2 kCountSize{420, 70};
inline constexpr float kCountFont = 54;
inline constexpr Vec2 kCaptionPosition{0, -30};
inline constexpr std::string_view kCaption = "콤보 달성!";
inline constexpr Vec2 kRewardPosition{0, -110};
inline constexpr Vec2 kRewardSize{560, 64};
inline constexpr Vec2 kSecondsPosition{-140, -190};
inline constexpr Vec2 kSecondsSize{40, 40};
inline constexpr Vec2 kSecondsLabelPosition{30, -190};  // left-aligned, after the seconds
inline constexpr Vec2 kSecondsLabelSize{300, 40};
inline constexpr Vec2 kConfirmPosition{0, -290};
}  // namespace candy

// The rewards of the secret swipe codes: a popup each, paying its medals from its confirm button.
namespace hiddenrewards {
struct Reward {
    std::string_view element, picture;
    int medals;
};
inline constexpr std::array<Reward, 3> kRewards{{
    {"Popup Video Reward Hidden 10000", "events/hidden_reward_1", 10000},
    {"Popup Video Reward Hidden 20000", "events/hidden_reward_2", 20000},
    {"Popup Video Reward Hidden 30000", "events/hidden_reward_3", 30000},
}};
inline constexpr std::string_view kTitle = "비밀 코드 발견!";
inline constexpr std::string_view kText = "숨겨진 비밀 코드를 찾았습니다!";
inline constexpr std::string_view kAmountUnit = "개";
inline constexpr std::string_view kConfirm = "받기";
inline constexpr Vec2 kPopupPosition{0, 40};
inline constexpr Vec2 kPopupSize{560, 640};
inline constexpr Vec2 kPicturePosition{0, 110};
inline constexpr Vec2 kPictureSize{300, 300};
inline constexpr Vec2 kTextPosition{0, -70};
inline constexpr Vec2 kTextSize{500, 44};
inline constexpr Vec2 kAmountPosition{0, -140};
inline constexpr Vec2 kAmountSize{380, 72};
inline constexpr Vec2 kAmountIconPosition{-140, 0};
inline constexpr Vec2 kAmountIconSize{60, 60};
inline constexpr Vec2 kAmountTextPosition{30, 0};
inline constexpr Vec2 kAmountTextSize{260, 60};
inline constexpr float kAmountFont = 34;
inline constexpr Vec2 kConfirmPosition{0, -238};
}  // namespace hiddenrewards

// The cloud save and restore: a row on the options page and its popups.
namespace cloudsave {
inline constexpr Vec2 kRowPosition{0, -110};
inline constexpr Vec2 kRowSize{620, 150};
inline constexpr Vec2 kRowLabelPosition{-130, 28};
inline constexpr Vec2 kRowLabelSize{300, 44};
inline constexpr Vec2 kRowHintPosition{-130, -26};
inline constexpr Vec2 kRowHintSize{300, 56};
inline constexpr Vec2 kSaveOptionPosition{120, 0}, kLoadOptionPosition{240, 0};
inline constexpr Vec2 kOptionButtonSize{108, 96};
inline constexpr std::string_view kRowLabel = "클라우드 저장";
inline constexpr std::string_view kRowHint = "다른 기기로 진행을 옮겨요";

inline constexpr Vec2 kPopupPosition{0, 40};
inline constexpr Vec2 kPopupSize{620, 700};
inline constexpr Vec2 kSmallPopupSize{600, 460};
inline constexpr Vec2 kTextPosition{0, 150};
inline constexpr Vec2 kTextSize{580, 210};  // from the title to the key box: room for its lines wrapped
inline constexpr Vec2 kSmallTextPosition{0, 50};
inline constexpr Vec2 kKeyBoxPosition{0, -40};
inline constexpr Vec2 kKeyBoxSize{540, 130};
inline constexpr Vec2 kKeyCaptionPosition{0, 34};
inline constexpr Vec2 kKeyCaptionSize{500, 34};
inline constexpr Vec2 kKeyPosition{0, -16};
inline constexpr Vec2 kKeySize{520, 56};
inline constexpr float kKeyFont = 34;
inline constexpr Vec2 kInputPosition{0, -20};
inline constexpr Vec2 kInputSize{520, 84};
inline constexpr Vec2 kInputTextSize{490, 60};
inline constexpr Vec2 kFirstButtonPosition{-135, -230}, kSecondButtonPosition{135, -230};
inline constexpr Vec2 kSingleButtonPosition{0, -230};
inline constexpr Vec2 kSmallFirstButtonPosition{-135, -130}, kSmallSecondButtonPosition{135, -130};
inline constexpr Vec2 kSmallSingleButtonPosition{0, -130};
inline constexpr Vec2 kRestartPosition{0, -430};
inline constexpr Vec2 kRestartSize{600, 250};
inline constexpr Vec2 kRestartTextPosition{-70, -30};
inline constexpr Vec2 kRestartTextSize{400, 60};
inline constexpr Vec2 kTimerPosition{190, -30};
inline constexpr Vec2 kTimerSize{120, 110};
inline constexpr float kTimerFont = 88;
inline constexpr Color kKeyBox = Color::rgb(0x140d09, 0.9f);
// The bring-back button, under the cloud row.
inline constexpr Vec2 kBringBackPosition{0, -232};
inline constexpr Vec2 kBringBackSize{620, 72};
// The comparison: its text, the box of rows and its three columns (row names, this device, the
// record), a line for each row.
inline constexpr Vec2 kCompareTextPosition{0, 215};
inline constexpr Vec2 kCompareTextSize{560, 90};
inline constexpr Vec2 kCompareBoxPosition{0, -15};
inline constexpr Vec2 kCompareBoxSize{560, 330};
inline constexpr float kHeaderY = 120, kFirstRowY = 50, kRowStep = 42;
inline constexpr float kRowNamesX = -210, kDeviceX = -30, kCloudX = 170;
inline constexpr Vec2 kRowNameSize{120, 38};
inline constexpr Vec2 kCellSize{200, 38};
inline constexpr Vec2 kHeaderSize{200, 40};
inline constexpr float kCompareFont = 25;

inline constexpr std::string_view kSaveTitle = "클라우드 저장";
inline constexpr std::string_view kSaveText =
    "진행 상황을 서버에 맡기고 보관 키를 받아요.\n저장하면 이 기기의 진행은 지워지고,\n보관 키로 어느 기기에서든 되살릴 수 있어요.";
inline constexpr std::string_view kKeyCaption = "보관 키 (꼭 적어 두세요)";
inline constexpr std::string_view kSaveButton = "저장하기";
inline constexpr std::string_view kRefreshButton = "새로 시작";
inline constexpr std::string_view kLoadTitle = "불러오기";
inline constexpr std::string_view kLoadText = "저장할 때 받은 보관 키를 입력하면\n그 진행을 이 기기로 되살려요.";
inline constexpr std::string_view kInputPlaceholder = "보관 키를 입력하세요";
inline constexpr std::string_view kLoadButton = "불러오기";
inline constexpr std::string_view kRefreshTitle = "새로 시작";
inline constexpr std::string_view kRefreshText = "이 기기의 모든 진행을 지우고\n처음부터 다시 시작할까요?";
inline constexpr std::string_view kCancel = "취소";
inline constexpr std::string_view kOk = "확인";
inline constexpr std::string_view kCompareTitle = "진행 비교";
inline constexpr std::string_view kCompareText =
    "불러오면 이 기기의 진행이 클라우드의 진행으로 바뀌어요.\n지금 진행은 설정의 이전 진행 되돌리기로 되살릴 수 있어요.";
inline constexpr std::string_view kDeviceHeader = "이 기기";
inline constexpr std::string_view kCloudHeader = "클라우드";
// Each row's name as shown, and the name its cells' objects take ("Restore Cloud Medals").
struct CompareRow {
    std::string_view shown, object;
};
inline constexpr std::array<CompareRow, 5> kCompareRows{
    {{"방패", "Shield"}, {"단계", "Tier"}, {"스테이지", "Stage"}, {"메달", "Medals"}, {"보석", "Gems"}}};
inline constexpr std::string_view kBringBack = "이전 진행 되돌리기";
inline constexpr std::string_view kBringBackTitle = "되돌리기";
inline constexpr std::string_view kBringBackText = "클라우드에서 불러오기 전의 진행으로\n되돌릴까요? 지금 진행은 사라져요.";
inline constexpr std::string_view kBringBackButton = "되돌리기";
inline constexpr std::string_view kRestartTitle = "다시 시작";
inline constexpr std::string_view kRestartText = "잠시 후 게임이 다시 시작돼요.";
}  // namespace cloudsave

// The spirits over the forge: a world layer counted in pixels of the view (0.01 unit each), so that
// spirit 1's wander and the places below read as the screen's own numbers. Spirit 3 and the koon
// stand right of the shield, above the snowman's barrel; spirit 2 works in the furnace, below the
// creature; spirit 1 floats about the anvil.
namespace spirits {
inline constexpr float kPixel = 0.01f;
inline constexpr int kSorting = 5;  // over the shield, under the hit effects and numbers
inline constexpr Vec3 kLuckyHome{0, 60, 0};  // spirit 1 wanders about this point
inline constexpr Vec2 kLuckySize{128, 128};
inline constexpr Vec3 kSmithPosition{-288, -350, 0};
inline constexpr Vec2 kSmithSize{136, 136};
inline constexpr Vec3 kArcherPosition{262, 186, 0};
inline constexpr Vec2 kArcherSize{138, 138};
inline constexpr Vec3 kShotPoint{-60, 4, 0};  // from the archer: the tip of its bow, which faces left
inline constexpr Vec3 kKoonPosition{262, -118, 0};
inline constexpr Vec2 kKoonSize{168, 168};
inline constexpr Vec2 kArrowSize{0.8f, 0.3f};  // world units
inline constexpr int kArrowSorting = 8;
// Clip lengths in seconds; where in its clip a spirit strikes.
inline constexpr float kIdleSeconds = 1.6f, kIdle2Seconds = 1.2f, kCheerSeconds = 0.8f;
inline constexpr float kSmithIdleSeconds = 1.4f, kSmithStrikeAt = 0.7f;
inline constexpr float kSmithActionSeconds = 1.5f;
inline constexpr std::array<float, 3> kSmithActionStrikesAt{0.25f, 0.75f, 1.25f};
inline constexpr float kShotSeconds = 0.45f;
inline constexpr float kKoonIdleSeconds = 2.2f, kKoonStrikeSeconds = 0.8f, kKoonStrikeAt = 0.4f;
// Spirit 2's fever blazes behind the anvil, over the backdrop, while hammering is tripled (world units).
inline constexpr Vec3 kFeverPosition{0, -1.3f, 0};
inline constexpr Vec2 kFeverSize{6.8f, 6.8f};
inline constexpr int kFeverSorting = -5;
inline constexpr float kFeverSeconds = 0.5f;
// Spirit 4's question: a tap on the koon opens it; its name plate floats over its head.
inline constexpr Vec2 kKoonButtonPosition{262, -44};
inline constexpr Vec2 kKoonButtonSize{150, 170};
inline constexpr Vec2 kKoonPlatePosition{0, 96};
inline constexpr Vec2 kKoonPlateSize{92, 34};
inline constexpr std::string_view kKoonLabel = "쿤";
inline constexpr std::string_view kKoonSleep = "재우기";
}  // namespace spirits

// The bat and box events on the forge page, in pixels of the page.
namespace batbox {
struct Bat {
    std::string_view picture;
    int hp, medals;  // taps it takes; medals each tap drops, in coins of 50
};
// From the common brown bat to the rare golden one, which pays most and flees soonest.
inline constexpr std::array<Bat, 4> kBats{{
    {"events/bat_1", 20, 50},
    {"events/bat_2", 15, 100},
    {"events/bat_3", 10, 150},
    {"events/bat_4", 6, 300},
}};
inline constexpr Vec2 kCentre{0, 60};  // the bats dart about it
inline constexpr Vec2 kBatSize{150, 150};
inline constexpr float kFlapSeconds = 0.36f;
// Clear of the companions' places: over the creature, either side of the shield's top, the anvil's
// waist and either side of its stump.
inline constexpr std::array<Vec2, 6> kBoxPlaces{{{-296, 150}, {-112, 208}, {112, 208}, {0, -246}, {-150, -344},
                                                 {112, -344}}};
inline constexpr Vec2 kBoxSize{124, 124};
inline constexpr float kBoxBobSeconds = 1.4f;
inline constexpr Vec2 kCoinSize{0.5f, 0.5f};  // world units
inline constexpr int kCoins = 12;  // grows when more are in the air: each one pays on arrival
// The surprise-box offer; its video button waits for the ads.
inline constexpr std::string_view kOfferTitle = "깜짝 상자";
inline constexpr std::string_view kOfferText = "광고를 보고 깜짝 상자를 열어 보세요.\r\n메달이 가득 들어 있습니다!";
inline constexpr std::string_view kOfferConfirm = "광고 보기";
}  // namespace batbox
// The rewarded videos, the buff and the banner.
namespace ads {
// The ad network's ids for this game: its own and the sample ones the network gives for tests.
inline constexpr std::string_view kAppId = "sim-app~hammer-anvil";
inline constexpr std::string_view kBannerUnit = "sim-unit/banner-bottom";
inline constexpr std::string_view kBuffUnit = "sim-unit/double-ability-10min";
inline constexpr std::string_view kGemUnit = "sim-unit/gem-5";
inline constexpr std::string_view kBoxUnit = "sim-unit/box-medal-3000";
inline constexpr std::string_view kCandyUnit = "sim-unit/candy-1";
inline constexpr std::string_view kSampleBannerUnit = "sim-unit/sample-banner";
inline constexpr std::string_view kSampleRewardedUnit = "sim-unit/sample-rewarded";
inline constexpr std::array<std::string_view, 4> kTestDevices{"sim-device-1", "sim-device-2", "sim-device-3",
                                                              "sim-device-4"};
// The reward names the network reports for each unit, as its console is set up.
inline constexpr std::string_view kBuffReward = "Reward_doubleAbility_10min", kBuffRewardIos = "Reward_doubleAbility_10_ios";
inline constexpr std::string_view kGemReward = "Reward_getGem5", kGemRewardIos = "Reward_getGem5_iOS";
inline constexpr std::string_view kBoxReward = "Reward_medal_3000", kBoxRewardIos = "Reward_box_medal_3000_ios";
inline constexpr std::string_view kCandyReward = "Reward_candy_1", kCandyRewardIos = "Reward_candy_1_ios";
inline constexpr double kBuffRewardAmount = 10, kGemRewardAmount = 5, kBoxRewardAmount = 3000, kCandyRewardAmount = 1;
// The forge page's reward buttons, down the left edge under the power lines (spirit 4 keeps the right).
inline constexpr float kButtonX = -296;
inline constexpr float kBuffY = 226, kGemY = 116, kCandyY = 6;
inline constexpr Vec2 kButtonSize{104, 104};
inline constexpr Vec2 kIconSize{84, 84};
inline constexpr Vec2 kCaptionPosition{0, -44};
inline constexpr Vec2 kCaptionSize{110, 28};
inline constexpr Vec2 kFirePosition{0, 30};
inline constexpr Vec2 kFireSize{92, 92};
inline constexpr Vec2 kRemainPosition{128, 0};
inline constexpr Vec2 kRemainSize{132, 44};
inline constexpr Color kButton = Color::rgb(0x2a1a12, 0.9f);
inline constexpr Color kRemainBack = Color::rgb(0x3a0e06, 0.88f);
inline constexpr Color kRemainText = Color::rgb(0xffcf6a);
inline constexpr std::string_view kBuffCaption = "2배 버프", kGemCaption = "보석", kCandyCaption = "사탕";
// The questions before a video and the rewards after it; "{}" in a text stands for the amount the
// reward pays.
struct Offer {
    std::string_view popup, title, picture, text, operation, button;  // button: the watch button's name
    double amount = 0;
};
inline constexpr std::array<Offer, 3> kOffers{{
    {"Popup Reward Ads Ask Watch Video Buff 10", "2배 버프", "ads/buff_on",
     "광고를 끝까지 보면 {}분 동안\r\n망치질 힘과 공격력이 2배가 됩니다.", "Func.RequestRewardAdBuff", "Buff Watch",
     game::kBuffRewardMinutes},
    {"Popup Reward Ads Ask Watch Video Medal 500", "보석 보상", "shop/gem_small",
     "광고를 끝까지 보면\r\n보석 {}개를 받습니다.", "Func.RequestRewardAdMedal", "btnRewardGem", game::kGemRewardGems},
    {"Popup Reward Ads Ask Watch Video Candy", "사탕 보상", "ads/candy",
     "광고를 끝까지 보면\r\n사탕 이벤트가 시작됩니다.", "Func.RequestRewardAdCandy", "Candy Watch"},
}};
inline constexpr std::string_view kWatch = "광고 보기";
struct Reward {
    std::string_view popup, title, picture, text, operation;
    int argument;  // for ClickConfirmRewardAdsSee; -1: the operation takes none
    double amount = 0;
};
inline constexpr std::array<Reward, 4> kRewards{{
    {"Popup Video Reward Buff 10 Min", "보상 도착", "ads/buff_on", "{}분 동안 2배 버프!",
     "Func.ClickConfirmRewardAdsSee", 1, game::kBuffRewardMinutes},
    {"Popup Video Reward 500", "보상 도착", "shop/gem_small", "보석 {}개를 받으세요!",
     "Func.ClickConfirmRewardAdsSeeMedal_500", -1, game::kGemRewardGems},
    {"Popup Video Reward Suprise Box", "깜짝 상자", "ads/box", "메달 {}개를 받으세요!",
     "Func.ClickConfirmRewardAdsSeeMedal_5000", -1, game::kBoxRewardMedals},
    {"Popup Video Reward Candy", "보상 도착", "ads/candy", "사탕이 떨어집니다!", "Func.ClickConfirmRewardAdsSee", 5},
}};
inline constexpr std::string_view kReceive = "받기";
}  // namespace ads

// The title and loading scenes and the store version check that the title page starts.
namespace startup {
inline constexpr bool kTimedLoading = true;
inline constexpr float kLoadingSeconds = 1.5f;
inline constexpr Color kLoadingShade = Color::rgb(0x0b0705, 0.72f);
inline constexpr Vec2 kLoadingCaption{0, 40};
inline constexpr Vec2 kLoadingBar{0, -60};
inline constexpr Vec2 kLoadingBarSize{640, 48};
inline constexpr Vec2 kLoadingFillSize{620, 30};
inline constexpr Vec2 kLoadingSwordStart{-300, -10};
inline constexpr Vec2 kLoadingSwordSize{72, 72};
// The notices sit below the middle and leave the rest of the title page to its tap: neither
// holds the game up.
inline constexpr Vec2 kNoticePosition{0, -250};
inline constexpr Vec2 kNoticeSize{620, 360};
inline constexpr Vec2 kNoticeTextPosition{0, 30};
inline constexpr Vec2 kNoticeTextSize{560, 110};
inline constexpr Vec2 kNoticeVersionPosition{0, -40};
inline constexpr Vec2 kNoticeVersionSize{560, 40};
inline constexpr Vec2 kNoticeButtonSize{200, 76};
inline constexpr Vec2 kNoticeLeftButton{-120, -110};
inline constexpr Vec2 kNoticeRightButton{120, -110};
inline constexpr Vec2 kNoticeMiddleButton{0, -110};
inline constexpr std::string_view kUpdateTitle = "업데이트 안내";
inline constexpr std::string_view kUpdateText = "새 버전이 나왔습니다.\n스토어에서 업데이트해 주세요.";
inline constexpr std::string_view kNetworkTitle = "네트워크 오류";
inline constexpr std::string_view kNetworkText = "스토어에 연결할 수 없습니다.\n인터넷 연결을 확인해 주세요.";
inline constexpr std::string_view kLater = "나중에";
inline constexpr std::string_view kQuit = "종료";
inline constexpr std::string_view kOk = "확인";
}  // namespace startup

// The developers' effects preview scene.
namespace effectspreview {
inline constexpr Vec2 kNamePosition{0, 520};
inline constexpr Vec2 kNameSize{640, 70};
inline constexpr float kNameFont = 40;
inline constexpr Vec2 kArrowSize{120, 120};
inline constexpr float kArrowFont = 56;
inline constexpr Vec2 kLeftArrow{-260, -520};
inline constexpr Vec2 kRightArrow{260, -520};
inline constexpr Vec2 kInstructionsPosition{0, 380};
inline constexpr Vec2 kInstructionsSize{620, 150};
inline constexpr float kInstructionsFont = 24;
inline constexpr std::string_view kInstructions =
    "배경을 누르면 효과가 나옵니다. 화살표(z / x)로 효과를 고르고,\n스페이스는 가운데에 냅니다. 이 안내를 누르면 사라집니다.";
}  // namespace effectspreview

}  // namespace content::mainscene
