/*
 * Implements Func's popup switches. Popups are reached either by their number in func.pages or by
 * name through UiElements, and one that the scene lacks gives a warning instead of stopping the
 * game. Each OnOff method first refuses while the camera moves; the brazier and Koon ones then
 * apply the pause rule before showing or hiding.
 */
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/ui/UiElement.h"
#include "game/Func.h"
#include "game/shell/NamedElements.h"
#include "game/shell/PopupBehaviours.h"

namespace game {

namespace {

constexpr std::string_view kBookDetailPopup = "Popup 4 Sword Book Detail";
constexpr std::string_view kKoonPopup = "Popup Spirit4 Koon Activation Ask";
constexpr int kRoadMapPage = 13;
constexpr int kBrazierPage = 14;

// Expects a number of 0 or more, as only the upper end is checked. A number past the end and an
// empty slot are treated alike.
void showOrHidePage(Func& func, int number, bool on) {
    engine::UiElement* page = number < static_cast<int>(func.pages.size()) ? func.pages[static_cast<size_t>(number)]
                                                                            : nullptr;
    if (!page) func.runtime().log().warning("the scene has no page " + std::to_string(number));
    else if (on) page->show(true);
    else page->hide(true);
}

// Opens the detail popup once at the end of the frame, whatever number of cells were tapped in it.
engine::Routine coTossAtEndOfFrame(Func* func) {
    co_await engine::endOfFrame();
    // Cleared before the popup opens, so that a later tap can start a new routine.
    func->coToss = {};
    func->BookDetailPopupOnOff(true);
}

}  // namespace

void showOrHideNamed(engine::Runtime& runtime, std::string_view name, bool on, bool instant) {
    try {
        auto& elements = runtime.service<engine::UiElements>();
        if (on) elements.show(name, engine::UiElement::kDefaultCategory, instant);
        else elements.hide(name, engine::UiElement::kDefaultCategory, instant);
    } catch (const engine::UiElementError& missing) {
        runtime.log().warning(missing.what());
    }
}

void Func::BookDetailTossIndex(int itemIndex) {
    runtime().log().info([&] { return "BookDetailTossIndex : " + std::to_string(itemIndex); });
    // The last tap wins: cells 3 and then 7 tapped in one frame start one routine, and the popup
    // opens with index 7.
    bookDetailTossIndex = itemIndex;
    if (!coToss) coToss = startRoutine(coTossAtEndOfFrame(this));
}

void Func::BookDetailPopupOnOff(bool on) {
    if (currentCamMode == CAMMODE::CAMMOVING) return;
    showOrHideNamed(runtime(), kBookDetailPopup, on, true);
}

void Func::RoadMapPopupOnOff(bool on) {
    if (currentCamMode == CAMMODE::CAMMOVING) return;
    showOrHidePage(*this, kRoadMapPage, on);
}

void Func::BrazierPopupOnOff(bool on) {
    if (currentCamMode == CAMMODE::CAMMOVING) return;
    // Comes after the camera check, so a refused opening can't stop time with no popup to show for
    // it.
    applyPauseRule(runtime(), on);
    showOrHidePage(*this, kBrazierPage, on);
}

void Func::KoonPopupOnOff(bool on) {
    if (currentCamMode == CAMMODE::CAMMOVING) return;
    applyPauseRule(runtime(), on);
    showOrHideNamed(runtime(), kKoonPopup, on, false);
}

void Func::BookDetailClose() {}

}  // namespace game
