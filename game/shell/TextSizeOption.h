#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Runtime;
}  // namespace engine

namespace game {

// The player's text size: every label of the canvases draws its text at 100, 125 or 150 % of its
// size. A setting of this device, kept in the settings store beside the window's place: it is no
// player state, so the cloud record leaves it out.
inline constexpr std::string_view kTextSizeKey = "display.textSize";
inline constexpr std::array<int, 3> kTextSizes{100, 125, 150};  // per cent

// Draws the labels at the stored size (100 % for a missing or unknown one): once at start-up, for
// every scene.
void applyStoredTextSize(engine::Runtime& runtime);

// The options page's text-size choice: one button for each size, the current one not pressable.
class TextSizeOption : public engine::Component {
public:
    void checkScene(engine::SceneCheck& check) const override;

    std::vector<engine::Button*> buttons;  // in the order of kTextSizes

    void SetTextSize(int percent);

protected:
    void awake() override;
    void start() override;

private:
    void refreshButtons();
};

}  // namespace game
