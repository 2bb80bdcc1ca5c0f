/*
 * Builds two scenes in code through a Builder: a title page that is one large button, and a
 * loading screen with a fill bar and a sword riding along it. Each scene ends by handing its
 * widgets, as plain pointers, to a manager component from game/, which does the moving and fading;
 * here only the starting state is set. The title page also gets a version checker, with its
 * notices and a quit question on a second canvas. Buttons of the notices reach the checker through
 * operation names in text, while the page button calls its manager directly.
 */
#include "content/Builder.h"
#include "content/MainSceneParts.h"
#include "content/MainSceneValues.h"
#include "content/Scenes.h"
#include "engine/core/StartBindings.h"
#include "engine/render/Viewport.h"
#include "game/GameShared.h"
#include "game/shell/SceneFlow.h"
#include "game/shell/VersionChecker.h"

namespace content {

using engine::GameObject;
using engine::Vec2;
namespace startup = mainscene::startup;

namespace {

// A notice of the version check over the title page, hidden at start; the rest of the page still
// takes its tap.
GameObject& notice(Builder& b, GameObject& canvas, const std::string& name, std::string_view title,
                   std::string_view text) {
    // The root spans the whole logical screen and is the object to switch on and off; the visible
    // panel is its child.
    GameObject& root =
        b.rect(name, &canvas, {0, 0}, {engine::Viewport::kLogicalWidth, engine::Viewport::kLogicalHeight});
    GameObject& body =
        mainscene::popupPanel(b, root, name, startup::kNoticePosition, startup::kNoticeSize, title, false);
    b.text(name + " Text", &body,
           {.position = startup::kNoticeTextPosition,
            .size = startup::kNoticeTextSize,
            .text = std::string(text),
            .fontSize = mainscene::popups::kTextFont});
    // Hides the root, and with it the panel, the text and the buttons that callers add later.
    root.setActive(false);
    // Callers get the panel, to put buttons on it, and reach the switchable root through parent().
    // That holds only while popupPanel hangs its panel directly under the root.
    return body;
}

// The operation is text of the form "VersionChecker.GameQuit", bound without arguments. The
// compiler cannot check it, so renaming a method of the checker means changing the strings passed
// here too.
engine::Button& noticeButton(Builder& b, GameObject& body, const std::string& name, Vec2 position,
                             std::string_view label, const char* operation, engine::Color colour = style::kButton) {
    auto& button = b.button(name, &body,
                            {.position = position,
                             .size = startup::kNoticeButtonSize,
                             .label = std::string(label),
                             .fontSize = mainscene::fonts::kButton,
                             .colour = colour});
    button.onClick.bind({operation, {}});
    return button;
}

void buildVersionCheck(Builder& b, engine::Scene& scene) {
    auto& canvas = b.canvas("Notice Canvas", 10);
    auto& checker = b.object("VersionChecker").addComponent<game::VersionChecker>();
    // GameShared has to be registered with the runtime before this scene is built, as the store
    // address is read here, once.
    checker.url = scene.runtime().service<game::GameShared>().storePageUrl;

    GameObject& update = notice(b, canvas, "UpdateNoticePopup", startup::kUpdateTitle, startup::kUpdateText);
    // The checker is given the root, not the panel: showing the panel alone would have no effect
    // under a hidden parent.
    checker.UpdateNoticePopup = update.parent();
    checker._StroeTextVersion = &b.text("_StroeTextVersion", &update,
                                        {.position = startup::kNoticeVersionPosition,
                                         .size = startup::kNoticeVersionSize,
                                         .text = "",
                                         .fontSize = mainscene::popups::kTextFont,
                                         .colour = style::kGold});
    // Of the two buttons, Later is the one handed to closesOnBack, so going back puts the update
    // off and does not quit.
    mainscene::closesOnBack(noticeButton(b, update, "btnUpdateLater", startup::kNoticeLeftButton, startup::kLater,
                                         "VersionChecker.AllPopupClose", style::kButtonDark));
    noticeButton(b, update, "btnUpdateQuit", startup::kNoticeRightButton, startup::kQuit, "VersionChecker.GameQuit");

    GameObject& network = notice(b, canvas, "NetwordErrorPopup", startup::kNetworkTitle, startup::kNetworkText);
    checker.NetwordErrorPopup = network.parent();
    mainscene::closesOnBack(noticeButton(b, network, "btnNetworkOk", startup::kNoticeMiddleButton, startup::kOk,
                                         "VersionChecker.AllPopupClose"));
    mainscene::buildQuitQuestion(b, canvas);

    // The check is requested by name through a start binding instead of being called here. It is
    // added last, when the checker's address, popups and version text are all set.
    b.object("Version Check Start").addComponent<engine::StartBindings>().bindings = {
        {"VersionChecker.Call_PlayStoreVersionCheck", {}}};
}

}  // namespace

// Order matters on the canvas: the texts come first, then the touch panel, then the black cover,
// so the later ones lie over the earlier. The sprites behind are layered by their last argument,
// the shield (2) before the anvil (1).
void buildIntroScene(engine::Scene& scene) {
    Builder b(scene);
    b.forgeBackdrop();
    b.sprite("Anvil", nullptr, {0, -2.2f, 0}, "forge/anvil", {4.2f, 2.6f}, 1);
    b.sprite("Shield", nullptr, {0, -0.2f, 0}, "sword origin/43", {3.2f, 3.2f}, 2);

    auto& canvas = b.canvas("Canvas");
    b.text("Title", &canvas,
           {.position = {0, 420}, .size = {680, 140}, .text = "망치와 모루", .fontSize = 96, .colour = style::kGold})
        .bold = true;
    b.text("Subtitle", &canvas,
           {.position = {0, 330}, .size = {680, 60}, .text = "HAMMER & ANVIL", .fontSize = 40, .colour = style::kGlow});
    auto& hint = b.text("Hint", &canvas,
                        {.position = {0, -470},
                         .size = {680, 60},
                         .text = "화면을 터치하여 시작하세요",
                         .fontSize = 36,
                         .colour = style::kText});
    hint.shadow = engine::TextShadow{};

    // The whole page is the button; the black cover above it fades in on the way out.
    auto& touch = b.rect("touchPanel", &canvas, {0, 0}, {720, 1280});
    // A clear image draws nothing but still gives the button a surface to be hit on; unlike the
    // cover below, it keeps its raycastTarget.
    touch.addComponent<engine::Image>("", engine::Color::clear());
    auto& button = touch.addComponent<engine::Button>();
    button.clickSound.clear();
    auto& black = b.panel("blackFadePanel", &canvas, {0, 0}, {720, 1280}, engine::Color::black().withAlpha(0), 0);
    // The cover lies over the touch panel at full size. Even at alpha 0 it would take the tap
    // meant for the button if it were a raycast target.
    black.raycastTarget = false;

    auto& manager = b.object("SceneManager").addComponent<game::SceneManagerScript>();
    manager.touchPanel = &button;
    manager.blackFadePanel = &black;
    // The capture refers to the component itself, not to a local, so it stays valid after this
    // function returns, for as long as the manager lives in the scene.
    button.onClick.add([&manager] { manager.ClickIntroPage(); });

    buildVersionCheck(b, scene);
}

void buildLoadingScene(engine::Scene& scene) {
    Builder b(scene);
    // The forge of the title page, in the dark: the fire is being lit.
    b.forgeBackdrop();
    b.sprite("Anvil", nullptr, {0, -2.2f, 0}, "forge/anvil", {4.2f, 2.6f}, 1);

    auto& canvas = b.canvas("Canvas");
    // The first child of the canvas, so it darkens the forge behind while the title, caption and
    // bar added after it keep their full colour.
    b.panel("Shade", &canvas, {0, 0}, {720, 1280}, startup::kLoadingShade, 0).raycastTarget = false;
    b.text("Title", &canvas,
           {.position = {0, 420}, .size = {680, 140}, .text = "망치와 모루", .fontSize = 96, .colour = style::kGold})
        .bold = true;
    auto& caption = b.text("Loading", &canvas,
                           {.position = startup::kLoadingCaption,
                            .size = {680, 80},
                            .text = "불을 지피는 중…",
                            .fontSize = 44,
                            .colour = style::kGlow});
    caption.shadow = engine::TextShadow{};
    // Half the height as the corner radius gives fully round ends: a bar 30 high would get 15. The
    // fill below derives its own radius from its own, separate size.
    mainscene::rimmedPanel(b, "Bar Back", &canvas, startup::kLoadingBar, startup::kLoadingBarSize,
                           mainscene::colors::kBarBack, style::kPanelEdge, startup::kLoadingBarSize.y / 2)
        .raycastTarget = false;
    auto& bar = b.panel("progressBar", &canvas, startup::kLoadingBar, startup::kLoadingFillSize, style::kGlow,
                        startup::kLoadingFillSize.y / 2);
    bar.raycastTarget = false;
    // The bar is drawn at full size and revealed by its fill amount, which starts at 0, so it is
    // empty until the manager raises it.
    bar.type = engine::Image::Type::Filled;
    bar.setFillMethod(engine::FillMethod::Horizontal);
    bar.setFillAmount(0);
    // The sword travels from the bar's left end to x 295, its right end.
    auto& sword =
        b.image("progressSword", &canvas, startup::kLoadingSwordStart, startup::kLoadingSwordSize, "sword origin/1");
    sword.raycastTarget = false;
    auto& black = b.panel("blackBack", &canvas, {0, 0}, {720, 1280}, engine::Color::black().withAlpha(0), 0);
    black.raycastTarget = false;

    auto& manager = b.object("LoadingSceneManager").addComponent<game::LoadingSceneManager>();
    // The manager is told whether to run on a timer and for how many seconds, then gets pointers
    // to the widgets it drives. The scene owns those widgets; the manager only refers to them.
    manager.isFake = startup::kTimedLoading;
    manager.fakeSec = startup::kLoadingSeconds;
    manager.progressBar = &bar;
    manager.progressSword = &sword;
    manager.blackBack = &black;
}

}  // namespace content
