/*
 * Turns elapsed fractions into eased ones from a table that pairs each ease with a shape and a
 * side. Evaluate settles the two ends itself, looks up the row by the enumeration's value, and
 * lets Sweep mirror the ease-in shape as the side demands. The Flash eases, which must stay last
 * in the enumeration, can run several sweeps instead of one. FindEase turns a row's position back
 * into an ease, so the order of the rows matters to both.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/Text.h"

namespace kw {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Each family is defined by its ease-in shape; the Out and InOut forms are reflections of it.
using Shape = float (*)(float t, float overshoot);

template <int kExponent>
float Power(float t, float) {
    float product = t;
    for (int i = 1; i < kExponent; ++i) product *= t;
    return product;
}

float Sine(float t, float) {
    return 1 - std::cos(t * kPi / 2);
}

float Expo(float t, float) {
    constexpr float kDoublings = 10;
    // Gives 2^-10 rather than 0 at t = 0; Evaluate returns the ends before it gets here, so they
    // are still exact.
    return std::exp2(kDoublings * (t - 1));
}

float Circ(float t, float) {
    return 1 - std::sqrt(1 - t * t);
}

float Elastic(float t, float overshoot) {
    constexpr float kPeriod = 0.3f;
    return Expo(t, overshoot) * std::cos((1 - t) * 2 * kPi / kPeriod);
}

float Back(float t, float overshoot) {
    // Negative until t reaches overshoot / (1 + overshoot), about 0.63 for the default overshoot,
    // which is the swing backwards.
    return t * t * (t + overshoot * (t - 1));
}

// A dropped ball played backwards. Time is counted in units of the first fall; each hop takes half as long as the last.
float Bounce(float t, float) {
    constexpr float kFallAndThreeHops = 2.75f;
    float sinceApex = (1 - t) * kFallAndThreeHops;
    float halfHop = 1;
    while (sinceApex > halfHop) {
        // From one apex to the next is a fall of halfHop and a rise of half that. At t = 0.5 the
        // 1.375 units become -0.125, just before the apex of a hop with halfHop 0.5, and the
        // height is 0.25 - 0.0156 = 0.234.
        sinceApex -= halfHop * 1.5f;
        halfHop /= 2;
    }
    return halfHop * halfHop - sinceApex * sinceApex;
}

enum class Side { In, Out, InOut };

struct Definition {
    std::string_view name;
    Shape shape;
    Side side;
};

// In the order of the enumeration.
constexpr std::array<Definition, static_cast<std::size_t>(Ease::InOutFlash) + 1> kEases{{
    // clang-format off
    {"Unset", Power<2>, Side::Out},   {"Linear", Power<1>, Side::In},
    {"InSine", Sine, Side::In},       {"OutSine", Sine, Side::Out},       {"InOutSine", Sine, Side::InOut},
    {"InQuad", Power<2>, Side::In},   {"OutQuad", Power<2>, Side::Out},   {"InOutQuad", Power<2>, Side::InOut},
    {"InCubic", Power<3>, Side::In},  {"OutCubic", Power<3>, Side::Out},  {"InOutCubic", Power<3>, Side::InOut},
    {"InQuart", Power<4>, Side::In},  {"OutQuart", Power<4>, Side::Out},  {"InOutQuart", Power<4>, Side::InOut},
    {"InQuint", Power<5>, Side::In},  {"OutQuint", Power<5>, Side::Out},  {"InOutQuint", Power<5>, Side::InOut},
    {"InExpo", Expo, Side::In},       {"OutExpo", Expo, Side::Out},       {"InOutExpo", Expo, Side::InOut},
    {"InCirc", Circ, Side::In},       {"OutCirc", Circ, Side::Out},       {"InOutCirc", Circ, Side::InOut},
    {"InElastic", Elastic, Side::In}, {"OutElastic", Elastic, Side::Out}, {"InOutElastic", Elastic, Side::InOut},
    {"InBack", Back, Side::In},       {"OutBack", Back, Side::Out},       {"InOutBack", Back, Side::InOut},
    {"InBounce", Bounce, Side::In},   {"OutBounce", Bounce, Side::Out},   {"InOutBounce", Bounce, Side::InOut},
    {"Flash", Power<1>, Side::In},
    {"InFlash", Power<2>, Side::In},  {"OutFlash", Power<2>, Side::Out},  {"InOutFlash", Power<2>, Side::InOut},
    // clang-format on
}};

float Sweep(const Definition& ease, float t, float overshoot) {
    if (ease.side == Side::In) return ease.shape(t, overshoot);
    if (ease.side == Side::Out) return 1 - ease.shape(1 - t, overshoot);

    // Each half covers half the way, so it needs more overshoot to swing as far.
    constexpr float kHalfWayBoost = 1.525f;
    overshoot *= kHalfWayBoost;
    // At t = 0.75 InOutQuad takes the second half: 1 - 0.5 * 0.5 / 2 = 0.875.
    return t < 0.5f ? ease.shape(2 * t, overshoot) / 2 : 1 - ease.shape(2 - 2 * t, overshoot) / 2;
}

}  // namespace

float Evaluate(Ease ease, float fraction, float overshoot) {
    if (fraction <= 0) return 0;
    if (fraction >= 1) return 1;

    const Definition& definition = kEases[static_cast<std::size_t>(ease)];
    if (ease < Ease::Flash) return Sweep(definition, fraction, overshoot);

    // The count is odd, so the last sweep ends at the goal. With overshoot 1 there are 3 sweeps,
    // and fraction 0.5 gives phase 1.5, the middle of the way back. A negative overshoot counts as
    // 0.
    const float sweeps = 2 * std::floor(std::max(overshoot, 0.0f)) + 1;
    const float phase = std::fmod(fraction * sweeps, 2.0f);
    return phase < 1 ? Sweep(definition, phase, 0) : 1 - Sweep(definition, phase - 1, 0);
}

std::optional<Ease> FindEase(std::string_view name) {
    const auto found =
        std::ranges::find_if(kEases, [name](const Definition& ease) { return EqualsIgnoreCase(ease.name, name); });
    if (found == kEases.end()) return std::nullopt;
    return static_cast<Ease>(found - kEases.begin());
}

}  // namespace kw
