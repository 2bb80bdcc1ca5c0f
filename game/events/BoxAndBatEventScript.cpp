

/*
 * Runs two endless routines from start(), one for the bat and one for the box: each draws a random
 * wait, sleeps, checks whether an appearance is allowed and then spawns a prefab with its sound.
 * Whether a box exists is kept in the runtime's GameShared service; BoxEventScript sets and clears
 * it, and the box routine consults it before spawning. The two spawn methods are also registered
 * as operations, and called that way they skip these checks. A separate routine finishes a box's
 * offer when the camera is sliding.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Random.h"
#include "engine/core/SceneCheck.h"
#include "engine/core/StateSchema.h"
#include "engine/ui/UiSoundPlayer.h"
#include "game/Func.h"
#include "game/GameShared.h"
#include "game/events/BoxAndBatEventScript.h"
#include "game/events/BoxEventScript.h"
#include "game/shell/NewPageController.h"
#include "game/shell/OptionScript.h"
#include <string>

namespace game {

namespace {

// Seconds of real time between tries: [min, end) in whole seconds, or the short test interval.
struct Interval {
    int min, end;
    double test;
};
// The end is exclusive, so a bat's wait is 170 to 189 seconds and a box's 280 to 319.
constexpr Interval kBatInterval{170, 190, 30};
constexpr Interval kBoxInterval{280, 320, 10};

// The new object starts at its parent's position, or at the origin when the parent is null.
engine::GameObject& childOf(engine::Scene& scene, const engine::Prefab& prefab, engine::GameObject* parent,
                            const char* name) {
    const engine::Vec3 at = parent ? parent->transform().position() : engine::Vec3{};
    return scene.instantiate(prefab, parent, at, {}, name);
}

}  // namespace

bool BoxAndBatEventScript::isExistBoxYet(engine::Runtime& runtime) {
    return runtime.service<GameShared>().isExistBoxYet;
}

void BoxAndBatEventScript::setIsExistBoxYet(engine::Runtime& runtime, bool exists) {
    runtime.service<GameShared>().isExistBoxYet = exists;
}

void BoxAndBatEventScript::awake() {
    scene().registerInstance(*this);
    auto& ops = runtime().service<engine::Operations>();
    ops.add(*this, "BoxAndBatEventScript.RandomAppearBox", [this] { RandomAppearBox(); });
    ops.add(*this, "BoxAndBatEventScript.CenterAppearBat", [this] { CenterAppearBat(); });
    engine::Runtime& rt = runtime();
    // The field is added without an owner, so its getter captures the runtime and does not depend
    // on this component staying alive.
    rt.service<engine::StateSchema>().addField("isExistBoxYet", [&rt]() -> engine::StateValue {
        return isExistBoxYet(rt);
    });
}

void BoxAndBatEventScript::start() {
    startRoutine(CoEventBoxAppear());
    startRoutine(CoEventBatAppear());
}

void BoxAndBatEventScript::checkScene(engine::SceneCheck& check) const {
    check.require(*this, "eventPositionCenter", eventPositionCenter);
    check.requireEach(*this, "eventPositions", eventPositions);
    if (!boxEventObj) check.fail(*this, "boxEventObj is not set");
    if (batEventObjs.empty()) check.fail(*this, "batEventObjs is empty");
    for (const engine::Prefab& bat : batEventObjs)
        if (!bat) check.fail(*this, "a bat of batEventObjs is not set");
    engine::requireSound(check, *this, "bat");
    engine::requireSound(check, *this, "box");
}

bool BoxAndBatEventScript::isTest() const {
    const auto* options = scene().instance<OptionScript>();
    return options && options->isTest;
}

// At normal speed, on the forge, with no popup open.
bool BoxAndBatEventScript::eventsMayAppear() const {
    // A missing Func counts as not allowed, and testing it first protects the page check.
    const Func* func = scene().instance<Func>();
    return func && runtime().timeScale() == 1 && func->currentPage == Func::PAGE::REINFORCE && !isPopupOpen(scene());
}

engine::Routine BoxAndBatEventScript::CoEventBatAppear() {
    while (true) {
        const int t = runtime().random().range(kBatInterval.min, kBatInterval.end);
        // Test mode is read as each wait begins, so switching it takes effect from the next wait.
        // A refused appearance is not retried: the loop draws a whole new interval.
        co_await engine::waitRealtime(isTest() ? kBatInterval.test : t);
        if (eventsMayAppear()) CenterAppearBat();
    }
}

engine::Routine BoxAndBatEventScript::CoEventBoxAppear() {
    while (true) {
        const int t = runtime().random().range(kBoxInterval.min, kBoxInterval.end);
        co_await engine::waitRealtime(isTest() ? kBoxInterval.test : t);
        // The flag is read after the wait, so a box that was removed meanwhile no longer blocks
        // this turn.
        if (!isExistBoxYet(runtime()) && eventsMayAppear()) RandomAppearBox();
    }
}

void BoxAndBatEventScript::CenterAppearBat() {
    if (batEventObjs.empty()) return;
    const int i = runtime().random().range(0, static_cast<int>(batEventObjs.size()));
    childOf(scene(), batEventObjs[static_cast<size_t>(i)], eventPositionCenter, "bat");
    runtime().service<engine::UiSoundPlayer>().play("bat");
}

void BoxAndBatEventScript::RandomAppearBox() {
    if (eventPositions.empty()) return;
    const int i = runtime().random().range(0, static_cast<int>(eventPositions.size()));
    childOf(scene(), boxEventObj, eventPositions[static_cast<size_t>(i)], "box");
    runtime().service<engine::UiSoundPlayer>().play("box");
}

void BoxAndBatEventScript::OfferAfterTheSlide(BoxEventScript& box) {
    // The lifetime token goes along because the raw pointer alone cannot tell whether the box
    // still exists when the wait ends.
    startRoutine(CoOfferAfterTheSlide(&box, box.gameObject().lifetime()));
}

engine::Routine BoxAndBatEventScript::CoOfferAfterTheSlide(BoxEventScript* box, std::weak_ptr<const void> boxLife) {
    const Func* func = scene().instance<Func>();
    while (func && func->currentCamMode == Func::CAMMODE::CAMMOVING) co_await engine::nextFrame();
    // The token must be tested first: the box may be dereferenced only while it is unexpired.
    if (!boxLife.expired() && !box->gameObject().isDestroyed()) box->OfferSurpriseBox();
}

}  // namespace game
