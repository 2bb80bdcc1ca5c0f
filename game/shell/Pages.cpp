#include <algorithm>
#include <array>

#include "engine/core/Scene.h"
#include "engine/ui/UiElement.h"
#include "game/Func.h"
#include "game/shell/UiManagerScript.h"

namespace game {

namespace {

// The page numbers a switch can show; 13 and 14 are popups that a switch only closes.
constexpr std::array kShownPages{0, 1, 2, 4, 5, 6, 15};
// What every switch hides (except the page it shows), in this order.
constexpr std::array kSwitchedPages{0, 1, 2, 4, 5, 6, 13, 14, 15};

engine::UiElement* pageAt(const Func& func, int number) {
    return number < static_cast<int>(func.pages.size()) ? func.pages[static_cast<size_t>(number)] : nullptr;
}

}  // namespace

void Func::ChangePage(PAGE page) { ChangePage(static_cast<int>(page)); }

void Func::ChangePage(int pageNumber) {
    if (currentCamMode == CAMMODE::CAMMOVING) return;
    if (std::find(kShownPages.begin(), kShownPages.end(), pageNumber) == kShownPages.end()) return;

    const bool forge = pageNumber == static_cast<int>(PAGE::REINFORCE);
    const bool raid = pageNumber == static_cast<int>(PAGE::RAID);
    if (forge && currentCamMode != CAMMODE::CAMSWORD) CamMove(CAMMODE::CAMSWORD);
    if (raid && currentCamMode != CAMMODE::CAMBOSS) CamMove(CAMMODE::CAMBOSS);

    for (int number : kSwitchedPages)
        if (engine::UiElement* page = pageAt(*this, number); page && number != pageNumber) page->hide();
    if (engine::UiElement* page = pageAt(*this, pageNumber)) page->show();

    if (raid)
        if (auto* hud = scene().instance<UiManagerScript>()) hud->PageLoadUiRefresh(refresh::RaidPage);
}

}  // namespace game
