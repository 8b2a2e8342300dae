/*
 * Computes all curves from one ease-in function per family. Eased splits the enum's number into
 * family and form, then mirrors the ease-in for Out and joins two half-size copies for InOut. The
 * order of Family and Form must therefore match that of Ease.
 */
#include "engine/animation/easing.h"

#include <cmath>

#include "base/geometry.h"

namespace sw {
namespace {

// In the order of `Ease`, which has these three forms of each family.
enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };
enum class Form { In, Out, InOut };
constexpr int formCount = 3;

float BounceOut(float t) {
    constexpr float span = 2.75f;
    // Four pieces of one parabola, each raised so that neighbours meet at 1: at t * span = 2, both
    // 0.5 * 0.5 + 0.75 and 0.25 * 0.25 + 0.9375 give 1.
    const auto arc = [t](float centre, float low) { return (t * span - centre) * (t * span - centre) + low; };
    if (t < 1 / span) return arc(0, 0);
    if (t < 2 / span) return arc(1.5f, 0.75f);
    if (t < 2.5f / span) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

// The in-out forms of back and elastic are stretched so that they swing about as far as the single ones.
float EaseIn(Family family, Form form, float t) {
    switch (family) {
        case Family::Sine: return 1 - std::cos(t * pi / 2);
        case Family::Quad: return t * t;
        case Family::Cubic: return t * t * t;
        case Family::Quart: return t * t * t * t;
        case Family::Quint: return t * t * t * t * t;
        case Family::Expo: return std::exp2(10 * (t - 1));
        case Family::Circ: return 1 - std::sqrt(1 - t * t);
        case Family::Back: {
            const float overshoot = 1.70158f * (form == Form::InOut ? 1.525f : 1);
            return t * t * ((overshoot + 1) * t - overshoot);
        }
        case Family::Elastic: {
            const float period = form == Form::InOut ? 0.45f : 0.3f;
            return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * pi / period);
        }
        case Family::Bounce: return 1 - BounceOut(1 - t);
    }
    return t;
}

}  // namespace

float Eased(Ease ease, float progress) {
    const float t = Clamp01(progress);
    // The ends return early because some formulas miss them: Expo gives 2^-10 at 0, not 0.
    if (ease <= Ease::Linear || t == 0 || t == 1) return t;
    // InOutCubic is number 9, so the index is 8: family 8 / 3 = 2, Cubic, and form 8 % 3 = 2,
    // InOut.
    const int index = static_cast<int>(ease) - 1;
    const auto family = static_cast<Family>(index / formCount);
    const auto form = static_cast<Form>(index % formCount);
    if (form == Form::In) return EaseIn(family, form, t);
    if (form == Form::Out) return 1 - EaseIn(family, form, 1 - t);
    // For InOutQuad at 0.75 the second half gives 1 - 0.5 * 0.5 / 2 = 0.875.
    return t < 0.5f ? EaseIn(family, form, 2 * t) / 2 : 1 - EaseIn(family, form, 2 - 2 * t) / 2;
}

}  // namespace sw
