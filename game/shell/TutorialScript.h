#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
class Toggle;
class UiElement;
}  // namespace engine

namespace game {

// A picture of a tutorial page with its own size, which the image takes when the page shows.
struct TutorialSprite {
    std::string path;
    engine::Vec2 size;
};

// The first-run tutorial: eight picture pages paged with next and previous, a dot per page, and a
// toggle that keeps it away on later starts. While it is open the game is on the TUTORIAL page.
class TutorialScript : public engine::Component {
public:
    static constexpr int kPages = 8;

    engine::UiElement* uiePopupTutorial = nullptr;
    engine::Image* imgTitleText = nullptr;
    engine::Image* imgTutoImage = nullptr;
    std::vector<TutorialSprite> sprtTitleText;
    std::vector<TutorialSprite> sprtTutoImage;
    std::vector<engine::Image*> dots;
    // What each page says beside its pictures: the object of page i is shown on page i only.
    std::vector<engine::GameObject*> listPageText;
    engine::Toggle* toggle = nullptr;
    int tutoImgIndex = 0;

    void checkScene(engine::SceneCheck& check) const override;

    // Set: the tutorial is not shown at start.
    bool isSkipTutorial_1206() const;
    void setIsSkipTutorial_1206(bool skip);

    void NextTutoImg();
    void PrevTutoImg();
    void ClickBtnClose();
    // The popup has closed.
    void AtClosedPopup();
    void PlayBtnSound();
    void ChangedDots();

protected:
    void awake() override;
    void start() override;

private:
    void showPage(int index);
};

}  // namespace game
