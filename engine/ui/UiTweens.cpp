/*
 * Starts tweens of an image's fill and a canvas group's alpha, reading and writing the live value
 * through a pair of lambdas.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {

TweenRef tweenFill(Image& image, float fillAmount, float duration) {
    // The lambdas hold the image by reference, so it must stay alive for as long as the tween
    // calls them.
    return image.runtime().service<TweenManager>().tweenFloat(
        image.gameObject(), [&image] { return image.fillAmount(); },
        [&image](float amount) { image.setFillAmount(amount); }, fillAmount, duration);
}

TweenRef tweenAlpha(CanvasGroup& group, float alpha, float duration) {
    return group.runtime().service<TweenManager>().tweenFloat(
        group.gameObject(), [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, alpha,
        duration);
}

}  // namespace engine
