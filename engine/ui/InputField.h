#pragma once

#include <string>

#include "engine/ui/Selectable.h"

namespace engine {

class Text;

// A one-line text entry. A tap focuses it; while focused it takes typed and pasted text at its end
// (up to characterLimit characters, 0 for no limit), backspace deletes the last character, enter
// ends the edit and escape ends it restoring the text it had when focused. A blinking caret
// follows the text; the placeholder shows while the text is empty.
class InputField : public Selectable {
public:
    const std::string& text() const { return text_; }
    // Cut to the character limit; tells onValueChanged when the text changes.
    void setText(std::string text);
    bool isFocused() const { return focused_; }

    int characterLimit = 0;
    Text* textComponent = nullptr;
    Text* placeholder = nullptr;
    float caretBlinkPeriod = 1.0f;  // seconds of one on and off cycle, in real time
    UiEvent<const std::string&> onValueChanged;
    // When the edit ends: enter, escape, or a touch elsewhere.
    UiEvent<const std::string&> onEndEdit;

    void checkScene(SceneCheck& check) const override;

protected:
    void select() override;
    void deselect() override;
    // While focused it takes all text and keys, so that typing never also plays the game.
    bool textInput(const std::string& utf8) override;
    bool keyInput(int sdlKeycode) override;
    void start() override;
    void update() override;
    void onDisable() override;

private:
    void showText();
    void placeCaret();
    GameObject& caret();

    std::string text_;
    std::string textBeforeEdit_;
    bool focused_ = false;
    double focusTime_ = 0;
    GameObject* caret_ = nullptr;
};

}  // namespace engine
