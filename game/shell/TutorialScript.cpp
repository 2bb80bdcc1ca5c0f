/*
 * Runs the tutorial popup from the scene's start until it closes. At start the saved skip flag
 * decides whether the popup hides or shows; paging then goes through showPage, which moves the
 * pictures, page texts and dots together with tutoImgIndex. Closing has two halves: ClickBtnClose
 * saves the toggle and hides the popup, while AtClosedPopup, reached by its operation name, puts
 * the game back on the forge page. The operations are registered in awake under fixed names, so a
 * renamed one no longer matches its callers.
 */
#include "game/shell/TutorialScript.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCheck.h"
#include "engine/render/Renderable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiSoundPlayer.h"
#include "game/Func.h"
#include "game/data/DataManager.h"
#include "game/shell/UiManagerScript.h"

namespace game {

namespace {

constexpr engine::Color kCurrentDot = engine::Color::white();
constexpr engine::Color kOtherDot{0.5f, 0.5f, 0.5f, 1};
constexpr std::string_view kButtonSound = "BtnClick";

// A page's picture with the picture's own size; a list shorter than the pages leaves the image as
// it is.
void showSprite(engine::Image* image, const std::vector<TutorialSprite>& sprites, int index) {
    // Only the upper bound is tested, so the index must not be negative.
    if (!image || index >= static_cast<int>(sprites.size())) return;
    const TutorialSprite& sprite = sprites[static_cast<size_t>(index)];
    image->setSprite(sprite.path);
    if (auto* rect = image->gameObject().getComponent<engine::RectTransform>()) rect->setSize(sprite.size);
}

}  // namespace

void TutorialScript::awake() {
    auto& operations = runtime().service<engine::Operations>();
    operations.add(*this, "TutorialScript.NextTutoImg", [this] { NextTutoImg(); });
    operations.add(*this, "TutorialScript.PrevTutoImg", [this] { PrevTutoImg(); });
    operations.add(*this, "TutorialScript.ClickBtnClose", [this] { ClickBtnClose(); });
    operations.add(*this, "TutorialScript.AtClosedPopup", [this] { AtClosedPopup(); });
    operations.add(*this, "TutorialScript.PlayBtnSound", [this] { PlayBtnSound(); });
    operations.add(*this, "TutorialScript.ChangedDots", [this] { ChangedDots(); });
}

void TutorialScript::checkScene(engine::SceneCheck& check) const {
    check.require(*this, "uiePopupTutorial", uiePopupTutorial);
    check.require(*this, "imgTitleText", imgTitleText);
    check.require(*this, "imgTutoImage", imgTutoImage);
    check.require(*this, "toggle", toggle);
    check.requireEach(*this, "dots", dots);
    check.requireEach(*this, "listPageText", listPageText);
    engine::requireSound(check, *this, kButtonSound);
}

void TutorialScript::start() {
    if (!uiePopupTutorial) return;
    if (isSkipTutorial_1206()) {
        uiePopupTutorial->hide();
        return;
    }
    uiePopupTutorial->show();
    if (auto* func = scene().instance<Func>()) func->currentPage = Func::PAGE::TUTORIAL;
    // Only the dots are set here; the first page's pictures and text stay as the scene has them
    // until the player turns a page.
    ChangedDots();
}

bool TutorialScript::isSkipTutorial_1206() const {
    const auto* data = scene().instance<DataManager>();
    // Without a DataManager the answer is false, so the tutorial shows.
    return data && data->isSkipTutorial_1206();
}

void TutorialScript::setIsSkipTutorial_1206(bool skip) {
    if (auto* data = scene().instance<DataManager>()) data->setIsSkipTutorial_1206(skip);
}

// Paging wraps round: from index 7 next goes to 0, and from 0 previous goes to 7.
void TutorialScript::NextTutoImg() { showPage(tutoImgIndex >= kPages - 1 ? 0 : tutoImgIndex + 1); }

void TutorialScript::PrevTutoImg() { showPage(tutoImgIndex <= 0 ? kPages - 1 : tutoImgIndex - 1); }

void TutorialScript::showPage(int index) {
    // Set before ChangedDots runs, since that reads the member and takes no index.
    tutoImgIndex = index;
    showSprite(imgTitleText, sprtTitleText, index);
    showSprite(imgTutoImage, sprtTutoImage, index);
    for (size_t i = 0; i < listPageText.size(); ++i)
        if (listPageText[i]) listPageText[i]->setActive(static_cast<int>(i) == index);
    ChangedDots();
}

void TutorialScript::ClickBtnClose() {
    // Saved on every close, so closing with the toggle off clears a skip set earlier; a missing
    // toggle counts as off.
    setIsSkipTutorial_1206(toggle && toggle->isOn());
    if (uiePopupTutorial) uiePopupTutorial->hide();
}

void TutorialScript::AtClosedPopup() {
    if (auto* func = scene().instance<Func>()) func->currentPage = Func::PAGE::REINFORCE;
    // The forge shows again: the buff's label catches up with what happened meanwhile.
    if (auto* hud = scene().instance<UiManagerScript>()) hud->RefreshDisplayRemainDateTime();
}

void TutorialScript::PlayBtnSound() { runtime().service<engine::UiSoundPlayer>().play(kButtonSound); }

void TutorialScript::ChangedDots() {
    for (size_t i = 0; i < dots.size(); ++i)
        if (dots[i]) dots[i]->setColor(static_cast<int>(i) == tutoImgIndex ? kCurrentDot : kOtherDot);
}

}  // namespace game
