/*
 * Assembles the main scene in one pass: managers first, then the camera, the two worlds, the
 * canvas with the parts laid over it, and finally the operation that runs at the start. The
 * builders work together through func, hud and options, whose fields earlier ones fill and later
 * ones read, and through objects looked up by name. The order of the calls is therefore part of
 * the design, both for what must already exist and for what draws over what. The helpers ahead of
 * it serve those builders.
 */
#include <stdexcept>
#include <string>
#include <string_view>

#include "content/MainSceneParts.h"
#include "content/MainSceneValues.h"
#include "content/Scenes.h"
#include "engine/core/StartBindings.h"
#include "engine/render/Camera.h"
#include "engine/render/Viewport.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/UiElement.h"
#include "game/Func.h"
#include "game/data/DataManager.h"
#include "game/data/StringDataScript.h"
#include "game/forge/TouchManager.h"
#include "game/shell/NewPageController.h"
#include "game/shell/OptionScript.h"
#include "game/shell/SceneFlow.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UiManagerScript.h"

namespace content {

namespace mainscene {

engine::GameObject& page(Builder& b, engine::GameObject& canvas, game::Func& func, int number,
                         const std::string& name) {
    engine::GameObject& p =
        b.rect(name, &canvas, {0, 0}, {engine::Viewport::kLogicalWidth, engine::Viewport::kLogicalHeight});
    auto& element = p.addComponent<engine::UiElement>(name);
    // The number must not be negative, as the cast would make a huge index of it. Slots skipped by
    // growing stay null: registering page 14 in a list of 10 makes it 15 long, with 10 to 13 empty
    // until their pages are built.
    const auto index = static_cast<size_t>(number);
    if (func.pages.size() <= index) func.pages.resize(index + 1, nullptr);
    func.pages[index] = &element;
    // The game opens on the forge.
    if (number != static_cast<int>(game::Func::PAGE::REINFORCE)) p.setActive(false);
    return p;
}

engine::Image& rimmedPanel(Builder& b, const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                           engine::Vec2 size, engine::Color face, engine::Color rim, float radius) {
    // The outer panel has the full size in the rim's colour, and the smaller face leaves its edge
    // showing. With a rim of 4, a 200 by 100 panel of radius 20 gets a face of 192 by 92 with
    // radius 16, so the corners run parallel. The radius should not be less than kRimWidth.
    engine::Image& outer = b.panel(name, parent, position, size, rim, radius);
    const float w = kRimWidth;
    b.panel(name + " Face", &outer.gameObject(), {0, 0}, {size.x - 2 * w, size.y - 2 * w}, face, radius - w);
    return outer;
}

engine::GameObject& required(const Builder& b, const std::string& name, std::string_view forWhat) {
    // Inactive objects are searched too, because pages and popups are hidden as soon as they are
    // built.
    if (engine::GameObject* o = b.scene().findIncludingInactive(name)) return *o;
    throw std::logic_error("the main scene has no '" + name + "' for the " + std::string(forWhat));
}

std::string stating(std::string_view text, double number) {
    std::string stated(text);
    // Only the first "{}" is replaced, and a text without one comes back unchanged: "Cost {}" with
    // 1500 becomes "Cost 1,500".
    if (const size_t at = stated.find("{}"); at != std::string::npos)
        stated.replace(at, 2, engine::formatNumber(number, "#,###"));
    return stated;
}

engine::ObjectPool& pool(Builder& b, const std::string& name, engine::Prefab prefab, int size, bool grows) {
    // With grows false the pool keeps to its size and reuses the oldest item when it runs out;
    // with true it adds more.
    return b.object(name).addComponent<engine::ObjectPool>(
        std::move(prefab), size, grows ? engine::PoolFullPolicy::Grow : engine::PoolFullPolicy::ReuseOldest);
}

}  // namespace mainscene

void buildMainScene(engine::Scene& scene) {
    namespace values = mainscene;
    Builder b(scene);

    // The tables come first so that they are filled before any other first frame reads them.
    engine::GameObject& managers = b.object("Managers");
    managers.addComponent<game::StringDataScript>();
    managers.addComponent<game::DataManager>();
    managers.addComponent<game::NewPageController>();
    managers.addComponent<game::SoundManager>();
    auto& hud = managers.addComponent<game::UiManagerScript>();
    auto& func = managers.addComponent<game::Func>();
    auto& touch = managers.addComponent<game::TouchManager>();
    touch.debug = true;  // taps act only with it on
    touch.minSwipeLength = values::gestures::kMinSwipeLength;
    touch.longTapDuration = values::gestures::kLongTapDuration;
    auto& options = managers.addComponent<game::OptionScript>();
    options.useLog = values::options::kDiagnosticLog;
    options.targetFrameRate = values::options::kTargetFrameRate;
    managers.addComponent<game::GameManagerScript>();

    engine::GameObject& cameraObject = b.object("Main Camera", nullptr, values::camera::kPosition);
    cameraObject.setTag("MainCamera");
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.orthographicSize = values::camera::kOrthographicSize;
    camera.background = style::kForgeDark;

    values::buildForgeWorld(b, func, hud);
    values::buildRaidWorld(b, func, hud);
    engine::GameObject& canvas = b.canvas("Canvas");
    values::buildHud(b, canvas, func, hud);
    values::buildCandyArea(b, canvas, func);
    values::buildAds(b, canvas, func, hud);
    values::buildPanels(b, canvas, func, hud, options);
    values::buildPotionsAndBerserker(b, func);
    // Has to come before buildPopups, which looks for the roadmap button made here and skips the
    // binding without an error if there is none.
    values::buildRaidPopups(b, canvas, func, hud);
    values::buildPopups(b, canvas, func, hud);
    values::buildCompanions(b, canvas, func);
    values::buildSpirits(b, canvas, func, hud);
    values::buildBatAndBoxEvents(b, canvas, func);
    values::buildCandyPopup(b, canvas);
    values::buildHiddenRewards(b, canvas);
    values::buildTutorial(b, canvas);
    // Over the tutorial: after a save the restarted game shows the key before anything else.
    values::buildCloudSave(b, canvas);
    // The last part placed on the canvas, so that the question also lies over the cloud save's
    // popups.
    values::buildQuitQuestion(b, canvas);
    values::buildDevTools(b);

    // Made last, so that it starts after the managers: the forge HUD is drawn once before any change.
    b.object("Scene Start").addComponent<engine::StartBindings>().bindings = {
        {"UiManagerScript.PageLoadUiRefresh", {game::refresh::ForgeHud}}};
}

}  // namespace content
