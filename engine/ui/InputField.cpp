/*
 * A one-line text field that edits at the end of its text while it has focus. Typed text and keys
 * go through setText, which applies the limit, refreshes the display and raises onValueChanged,
 * while select and deselect open and close an edit. The caret is an object of its own, created
 * when first needed and placed again on each update during focus.
 */
#include "engine/ui/InputField.h"

#include <SDL2/SDL_keycode.h>

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCheck.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// In UTF-8 the second and later bytes of a character have the top bits 10, so counting the other
// bytes counts characters. In é (C3 A9), only A9 is a continuation.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The first `limit` characters.
std::string firstCharacters(const std::string& utf8, size_t limit) {
    size_t seen = 0;
    // Cuts just before the first byte of the character that is one too many, never inside one:
    // "aéb" with a limit of 2 stops at byte 3 and gives "aé".
    for (size_t i = 0; i < utf8.size(); ++i)
        if (!isContinuationByte(utf8[i]) && seen++ == limit) return utf8.substr(0, i);
    return utf8;
}

// One line: line breaks and other control characters of pasted text are dropped.
std::string printable(const std::string& utf8) {
    std::string kept;
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) kept += c;
    return kept;
}

constexpr std::array<float, 3> kShare{0, 0.5f, 1};  // of the free room before the text, by alignment
constexpr float kCaretWidth = 3;
constexpr float kCaretHeight = 1.1f;  // times the text's size

}  // namespace

void InputField::setText(std::string text) {
    // Cut before the comparison, so typing into a full field changes nothing and raises no event:
    // with a limit of 3, "abcd" becomes "abc" again. A limit of 0 or less means none.
    if (characterLimit > 0) text = firstCharacters(text, static_cast<size_t>(characterLimit));
    if (text == text_) return;
    text_ = std::move(text);
    showText();
    onValueChanged.invoke(runtime(), text_);
}

void InputField::select() {
    if (focused_ || !isInteractable()) return;
    focused_ = true;
    focusTime_ = runtime().realtimeSinceStartup();
    textBeforeEdit_ = text_;
}

void InputField::deselect() {
    if (!focused_) return;
    // Cleared before the event, so a listener that disables or deselects the field does not raise
    // onEndEdit twice.
    focused_ = false;
    if (caret_) caret_->setActive(false);
    onEndEdit.invoke(runtime(), text_);
}

bool InputField::textInput(const std::string& utf8) {
    if (!focused_) return false;
    setText(text_ + printable(utf8));
    return true;
}

bool InputField::keyInput(int sdlKeycode) {
    if (!focused_) return false;
    switch (sdlKeycode) {
        // Removes a whole character: first its continuation bytes, then its leading byte. On empty
        // text setText sees no change.
        case SDLK_BACKSPACE: {
            std::string shorter = text_;
            while (!shorter.empty() && isContinuationByte(shorter.back())) shorter.pop_back();
            if (!shorter.empty()) shorter.pop_back();
            setText(std::move(shorter));
            break;
        }
        case SDLK_RETURN:
        case SDLK_KP_ENTER: deselect(); break;
        case SDLK_ESCAPE:
            // Restored before the edit ends, so onEndEdit receives the old text.
            setText(textBeforeEdit_);
            deselect();
            break;
        default: break;
    }
    // While focused, the field claims every key, including those it does not act on.
    return true;
}

void InputField::start() { showText(); }

void InputField::checkScene(SceneCheck& check) const {
    Selectable::checkScene(check);
    check.requireOperations(*this, "onValueChanged", onValueChanged.bindings());
    check.requireOperations(*this, "onEndEdit", onEndEdit.bindings());
}

void InputField::update() {
    Selectable::update();
    // A field that stops being interactable in mid-edit ends the edit here, keeping the text typed
    // so far.
    if (focused_ && !isInteractable()) deselect();
    if (focused_) placeCaret();
}

void InputField::onDisable() {
    Selectable::onDisable();
    deselect();
}

void InputField::showText() {
    if (textComponent) {
        textComponent->richText = false;
        textComponent->setText(text_);
    }
    if (placeholder) placeholder->gameObject().setActive(text_.empty());
}

// Requires textComponent or an existing caret, which placeCaret ensures by returning early. The
// image has no sprite, so it is a flat bar, and it takes no touches away from the field.
GameObject& InputField::caret() {
    if (!caret_ && textComponent) {
        caret_ = &scene().createObject("Caret", &textComponent->gameObject());
        caret_->addComponent<RectTransform>(Vec2{kCaretWidth, textComponent->fontSize * kCaretHeight});
        caret_->addComponent<Image>(std::string{}, textComponent->color()).raycastTarget = false;
    }
    return *caret_;
}

// After the last character of the text as it is drawn (at the player's text size too), on its
// line's middle, as tall as the text.
void InputField::placeCaret() {
    if (!textComponent) return;
    // Visible in the first half of each period, counted from the moment of focus, so the caret
    // shows at once. With a period of 1, it is on at 0.3 and off at 0.7.
    const bool blinkOn =
        std::fmod(runtime().realtimeSinceStartup() - focusTime_, static_cast<double>(caretBlinkPeriod)) <
        caretBlinkPeriod / 2;
    GameObject& bar = caret();
    bar.setActive(blinkOn);
    const auto* area = textComponent->gameObject().getComponent<RectTransform>();
    const Rect box = area ? area->localRect() : Rect{};
    const auto& render = runtime().service<RenderSystem>();
    const float scale = render.toDevice(textComponent->gameObject()).uniformScale();
    // The text's block in local units from the box's top left, y down as on the device.
    Rect block{0, 0, 0, textComponent->fontSize};
    float height = textComponent->fontSize * render.textScale();
    if (RenderDevice* device = render.device(); device && !text_.empty() && scale > 0) {
        const Rect bounds = render.deviceRect(textComponent->gameObject());
        const Text::Placement placed = textComponent->placement(*device, bounds, scale, render.textScale());
        // Device pixels back to local units: with a scale of 2, a block 30 pixels from the left
        // edge starts at 15.
        block = {(placed.block.x - bounds.x) / scale, (placed.block.y - bounds.y) / scale, placed.block.w / scale,
                 placed.block.h / scale};
        height = textComponent->fontSize * placed.style.scale / scale;
    } else {
        // With no drawn text to measure, the alignment alone places a block of zero width: centred
        // in a box 200 wide, it sits at 100.
        block.x = box.w * kShare[static_cast<size_t>(textComponent->horizontal)];
        block.y = (box.h - block.h) * kShare[static_cast<size_t>(textComponent->vertical)];
    }
    auto* barRect = bar.getComponent<RectTransform>();
    barRect->setSize({kCaretWidth, height * kCaretHeight});
    // The right edge of the block, with y turned from down to up. For a box with y -20 and height
    // 40, a block at 10 with height 20 gives 0, the middle.
    barRect->setAnchoredPosition({box.x + block.x + block.w, box.y + box.h - block.y - block.h / 2});
}

}  // namespace engine

