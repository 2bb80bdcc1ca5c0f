#pragma once

namespace engine {

// The easing kinds by the numbers the game's data uses (0…37).
enum class Ease : int {
    Unset = 0,  // the default: OutQuad
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
    InternalZero,    // always at the end value
    InternalCustom,  // a curve supplied by the caller; we have none, so it runs linear
};

// Back's overshoot, also the default amplitude of Elastic and (truncated) the flash count of Flash.
inline constexpr float kDefaultOvershoot = 1.70158f;

// 0 is Unset; any number outside 0…37 falls back to the default, OutQuad.
Ease easeFromNumber(int number);

// Progress of an eased tween, 0 at the start and 1 at the end (Back and Elastic go beyond), for
// `time` seconds into a tween of `duration` seconds (clamped to it). Elastic's period is in seconds,
// 0 picking 0.3 × duration (0.45 × duration for InOutElastic); a duration <= 0 is at its end.
float evaluateEase(Ease ease, float time, float duration, float overshootOrAmplitude = kDefaultOvershoot,
                   float period = 0);

}  // namespace engine
