/*
 * Carries a box from tap to offer: ClickBox disables the button and starts a flight to the canvas
 * centre, and the flight's end either makes the offer at once or hands it to BoxAndBatEventScript.
 * The object's own start and destruction keep the shared "box exists" flag, so the scheduler needs
 * no pointer to it.
 */
#include "game/events/BoxEventScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCheck.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSoundPlayer.h"
#include "game/Func.h"
#include "game/events/BoxAndBatEventScript.h"

namespace game {

namespace {

constexpr float kFlightSeconds = 1;
// An ask popup type: 4 selects the surprise-box entry of kAskPopups.
constexpr int kSurpriseBoxOffer = 4;

}  // namespace

void BoxEventScript::awake() {
    runtime().service<engine::Operations>().add(*this, "BoxEventScript.ClickBox", [this] { ClickBox(); });
}

void BoxEventScript::checkScene(engine::SceneCheck& check) const {
    check.require(*this, "button", gameObject().getComponent<engine::Button>());
    engine::requireSound(check, *this, "box_click");
    engine::requireSound(check, *this, "box_out");
}

void BoxEventScript::start() { BoxAndBatEventScript::setIsExistBoxYet(runtime(), true); }

// Clearing the flag here covers every way the object is destroyed, not just a completed offer;
// left set, it would keep the box timer from spawning again.
void BoxEventScript::onDestroy() { BoxAndBatEventScript::setIsExistBoxYet(runtime(), false); }

void BoxEventScript::ClickBox() {
    Func* func = scene().instance<Func>();
    if (!func || func->currentPage != Func::PAGE::REINFORCE) return;
    auto& sounds = runtime().service<engine::UiSoundPlayer>();
    sounds.play("box_click");
    // Disabled before the flight so that a second tap cannot start another move and a second
    // offer.
    if (auto* button = gameObject().getComponent<engine::Button>()) button->setInteractable(false);
    // The centre of the screen: the canvas's own place.
    const auto* canvas = gameObject().getComponentInParent<engine::Canvas>();
    const engine::Vec3 centre = canvas ? canvas->transform().position() : engine::Vec3{};
    runtime()
        .service<engine::TweenManager>()
        .move(gameObject(), centre, kFlightSeconds)
        .setEase(engine::Ease::OutFlash)
        .onComplete([this, func] {
            // The offer cannot show while the camera slides: the box stays at the centre until it has arrived.
            auto* events = scene().instance<BoxAndBatEventScript>();
            if (events && func->currentCamMode == Func::CAMMODE::CAMMOVING)
                events->OfferAfterTheSlide(*this);
            else
                OfferSurpriseBox();
        });
}

void BoxEventScript::OfferSurpriseBox() {
    // The ask popup returns without showing during a camera slide, yet the box is destroyed below
    // regardless, so callers must wait for the slide to end first.
    if (Func* func = scene().instance<Func>()) func->RewardAdsAskPopupOnOff(kSurpriseBoxOffer);
    runtime().service<engine::UiSoundPlayer>().play("box_out");
    scene().destroy(gameObject());
}

}  // namespace game
