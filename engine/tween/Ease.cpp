/*
 * Turns a time within a tween into eased progress. evaluateEase reduces time and duration to a
 * fraction u in 0…1 and picks a curve by kind. The power, Expo, Circ and Back families are written
 * as an In curve from which out and inOut derive the others, while Bounce starts from its Out
 * curve and Elastic and Flash have formulas of their own. Nothing is kept between calls.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Computed in double so that the curves land on exactly 0 and 1 at their ends once rounded to float.
constexpr double kPiD = 3.14159265358979323846;

// Out and InOut curves built from the In curve; Elastic's phase does not mirror, so it has its own.
template <class In>
double out(In in, double u) {
    return 1 - in(1 - u);
}
template <class In>
double inOut(In in, double u) {
    // Both halves meet at 0.5. With quadIn, u = 0.25 gives 0.25 / 2 = 0.125 and u = 0.75 gives 1 -
    // 0.125 = 0.875.
    return u < 0.5 ? in(2 * u) / 2 : 1 - in(2 - 2 * u) / 2;
}

double sineIn(double u) { return 1 - std::cos(u * kPiD / 2); }
double quadIn(double u) { return u * u; }
double cubicIn(double u) { return u * u * u; }
double quartIn(double u) { return u * u * u * u; }
double quintIn(double u) { return u * u * u * u * u; }
// At u = 0 the power is 2^-10, which would start the curve at about 0.001 instead of 0.
double expoIn(double u) { return u == 0 ? 0 : std::pow(2.0, 10 * (u - 1)); }
double circIn(double u) { return 1 - std::sqrt(1 - u * u); }

// Four parabolas of the same steepness, k = w², that join at 1. `top` is the lowest value of an
// arc: the second falls to 0.75 at 1.5 / w and is back at 0.5² + 0.75 = 1 when u reaches 2 / w.
double bounceOut(double u) {
    constexpr double k = 7.5625, w = 2.75;
    const auto arc = [&](double centre, double top) { return k * (u - centre / w) * (u - centre / w) + top; };
    if (u < 1 / w) return k * u * u;
    if (u < 2 / w) return arc(1.5, 0.75);
    if (u < 2.5 / w) return arc(2.25, 0.9375);
    return arc(2.625, 0.984375);
}
// Mirroring is its own inverse, so out turns an Out curve into its In curve.
double bounceIn(double u) { return out(bounceOut, u); }

enum class Side { In, Out, InOut };

// Elastic's period counts in seconds, so it needs the duration.
double elastic(Side side, double u, double duration, double amplitude, double period) {
    // The damped wave need not land exactly on 0 and 1, so both ends return early. A duration <= 0
    // arrives as u = 1 and so never reaches the divisions by period.
    if (u == 0) return 0;
    if (u == 1) return 1;
    if (period == 0) period = duration * (side == Side::InOut ? 0.45 : 0.3);
    double phase;
    // asin accepts at most 1, so a smaller amplitude is raised to 1, where the phase is a quarter
    // period. Either phase makes wave(0) = -1, which starts Out at 0, ends In at 1 and joins the
    // InOut halves at 0.5.
    if (amplitude < 1) {
        amplitude = 1;
        phase = period / 4;
    } else {
        phase = period / (2 * kPiD) * std::asin(1 / amplitude);
    }
    const auto wave = [&](double x) { return amplitude * std::sin((x * duration - phase) * 2 * kPiD / period); };
    switch (side) {
    case Side::In: return -std::pow(2.0, 10 * (u - 1)) * wave(u - 1);
    case Side::Out: return std::pow(2.0, -10 * u) * wave(u) + 1;
    case Side::InOut: {
        const double x = 2 * u - 1;
        return x < 0 ? -0.5 * std::pow(2.0, 10 * x) * wave(x) : 0.5 * std::pow(2.0, -10 * x) * wave(x) + 1;
    }
    }
    return 1;
}

// N flashes: the time is cut into N steps that run the curve forward, back, forward…
template <class Step>
double flash(Step step, double u, double overshoot) {
    // With overshoot 4 and u = 0.3, u * count is 1.2: step 2, 0.2 into it. Even steps run back, so
    // the curve is read at 0.8. An even count therefore ends at 0, not 1.
    const double count = std::max(1.0, std::trunc(overshoot));
    const double index = std::clamp(std::ceil(u * count), 1.0, count);  // 1-based
    const double within = u * count - (index - 1);
    return step(std::fmod(index, 2) == 1 ? within : 1 - within);
}

}  // namespace

Ease easeFromNumber(int number) {
    // InternalCustom has to stay the last enumerator, since it is the upper bound here.
    return number >= 0 && number <= static_cast<int>(Ease::InternalCustom) ? static_cast<Ease>(number) : Ease::OutQuad;
}

float evaluateEase(Ease ease, float time, float duration, float overshootOrAmplitude, float period) {
    const double u = duration > 0 ? std::clamp(static_cast<double>(time) / duration, 0.0, 1.0) : 1.0;
    const double s = overshootOrAmplitude;
    const auto backIn = [s](double x) { return x * x * ((s + 1) * x - s); };
    // inOut halves its curve, so this one needs a deeper dip: with the default s, backIn goes down
    // to about -0.1 and this to about -0.2, which halves to -0.1.
    const auto backInOutIn = [s2 = s * 1.525](double x) { return x * x * ((s2 + 1) * x - s2); };
    const auto quadInOut = [](double x) { return inOut(quadIn, x); };
    const auto quadOut = [](double x) { return out(quadIn, x); };
    const auto linear = [](double x) { return x; };

    double v = u;
    switch (ease) {
    case Ease::Linear: case Ease::InternalCustom: v = u; break;
    case Ease::InSine: v = sineIn(u); break;
    case Ease::OutSine: v = std::sin(u * kPiD / 2); break;  // exactly 0 at the start, unlike 1 - sineIn(1)
    case Ease::InOutSine: v = inOut(sineIn, u); break;
    case Ease::InQuad: v = quadIn(u); break;
    case Ease::Unset: case Ease::OutQuad: v = quadOut(u); break;
    case Ease::InOutQuad: v = quadInOut(u); break;
    case Ease::InCubic: v = cubicIn(u); break;
    case Ease::OutCubic: v = out(cubicIn, u); break;
    case Ease::InOutCubic: v = inOut(cubicIn, u); break;
    case Ease::InQuart: v = quartIn(u); break;
    case Ease::OutQuart: v = out(quartIn, u); break;
    case Ease::InOutQuart: v = inOut(quartIn, u); break;
    case Ease::InQuint: v = quintIn(u); break;
    case Ease::OutQuint: v = out(quintIn, u); break;
    case Ease::InOutQuint: v = inOut(quintIn, u); break;
    case Ease::InExpo: v = expoIn(u); break;
    case Ease::OutExpo: v = out(expoIn, u); break;
    case Ease::InOutExpo: v = inOut(expoIn, u); break;
    case Ease::InCirc: v = circIn(u); break;
    case Ease::OutCirc: v = out(circIn, u); break;
    case Ease::InOutCirc: v = inOut(circIn, u); break;
    case Ease::InElastic: v = elastic(Side::In, u, duration, s, period); break;
    case Ease::OutElastic: v = elastic(Side::Out, u, duration, s, period); break;
    case Ease::InOutElastic: v = elastic(Side::InOut, u, duration, s, period); break;
    case Ease::InBack: v = backIn(u); break;
    case Ease::OutBack: v = out(backIn, u); break;
    case Ease::InOutBack: v = inOut(backInOutIn, u); break;
    case Ease::InBounce: v = bounceIn(u); break;
    case Ease::OutBounce: v = bounceOut(u); break;
    case Ease::InOutBounce: v = inOut(bounceIn, u); break;
    case Ease::Flash: v = flash(linear, u, s); break;
    case Ease::InFlash: v = flash(quadIn, u, s); break;
    case Ease::OutFlash: v = flash(quadOut, u, s); break;
    case Ease::InOutFlash: v = flash(quadInOut, u, s); break;
    case Ease::InternalZero: v = 1; break;
    }
    return static_cast<float>(v);
}

}  // namespace engine
