#pragma once

#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Image;

// Tweens of UI values the tween module does not know; they belong to the component's object.
TweenRef tweenFill(Image& image, float fillAmount, float duration);
TweenRef tweenAlpha(CanvasGroup& group, float alpha, float duration);

}  // namespace engine
