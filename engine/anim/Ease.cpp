/*
 * Turns linear progress t, normally 0 to 1, into eased progress. Evaluate picks the formula by
 * Ease; the bounce and elastic curves live in helpers above it, and the rest are written in place.
 * Out forms mirror their In forms, and InOut forms join two halves at 0.5. Evaluate does not clamp
 * t itself, and the Back and elastic curves can leave the 0 to 1 range.
 */
#include "engine/anim/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {
constexpr float PI = Mathf::PI;

float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float InElastic(float t) {
    // The power is still about 0.001 at the far end of the swing, so both ends are pinned to exact
    // values.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float p = Easing::ELASTIC_PERIOD;
    // A quarter period of shift puts the sine at -1 when the shifted t is 0, so the curve arrives
    // at exactly 1.
    const float s = p / 4;
    t -= 1;
    return -(std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * PI) / p));
}

float OutElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float p = Easing::ELASTIC_PERIOD;
    const float s = p / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * PI) / p) + 1;
}

float InOutElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float p = Easing::ELASTIC_PERIOD * 1.5f;
    const float s = p / 4;
    // Maps t to -1 to 1, so the swing is strongest in the middle, where both halves give 0.5.
    t = t * 2 - 1;
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * PI) / p);
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * PI) / p) * 0.5f + 1;
}
}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    const float b = BACK_OVERSHOOT;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * PI / 2);
        case Ease::OutSine: return std::sin(t * PI / 2);
        case Ease::InOutSine: return -0.5f * (std::cos(PI * t) - 1);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            const float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1;
            return 1 - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8 * t * t * t * t;
            const float u = t - 1;
            // Here u is not doubled, so 8 stands for 0.5 times 2 to the fourth; t = 0.75 gives 1 -
            // 8/256 = 0.96875.
            return 1 - 8 * u * u * u * u;
        }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = t - 1;
            return u * u * u * u * u + 1;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16 * t * t * t * t * t;
            const float u = 2 * t - 2;
            return 0.5f * u * u * u * u * u + 1;
        }
        // The power alone would give about 0.001 at t = 0, so the start is pinned to 0.
        case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 20 * t - 10);
            return 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
        // Needs t no greater than 1, or the root is taken of a negative number.
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: {
            const float u = t - 1;
            return std::sqrt(1 - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
            const float u = 2 * t - 2;
            return 0.5f * (std::sqrt(1 - u * u) + 1);
        }
        case Ease::InBack: return t * t * ((b + 1) * t - b);
        case Ease::OutBack: {
            const float u = t - 1;
            return u * u * ((b + 1) * u + b) + 1;
        }
        case Ease::InOutBack: {
            // The overshoot is enlarged because each half is drawn at half height.
            const float s = b * 1.525f;
            float u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
            u -= 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic: return InOutElastic(t);
        // Bounce is defined once, as the Out form; the others flip or halve it.
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) * 0.5f : OutBounce(2 * t - 1) * 0.5f + 0.5f;
    }
    // A value without a case above behaves as linear.
    return t;
}

}  // namespace engine
