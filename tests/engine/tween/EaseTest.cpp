/*
 * Checks easing functions and curves as plain functions of a fraction, with no engine fixture or
 * stepped time.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Text.h"
#include "engine/tween/Curve.h"
#include "support/EngineTest.h"

namespace kw {
namespace {

TEST(EaseTest, EveryEaseIsFoundByNameAndRunsFromStartToEndWithoutJumps) {
    // The casts rely on the enum values running without gaps from 0 to InOutFlash; an ease placed
    // after that would not be covered. Neighbouring samples may differ by at most 0.04.
    for (int index = 0; index <= static_cast<int>(Ease::InOutFlash); ++index) {
        const auto ease = static_cast<Ease>(index);
        SCOPED_TRACE(EnumName(ease));
        EXPECT_EQ(FindEase(ToLower(EnumName(ease))), ease);
        constexpr float kSteps = 2000;
        for (float step = 0; step < kSteps; ++step) {
            ASSERT_NEAR(Evaluate(ease, step / kSteps), Evaluate(ease, (step + 1) / kSteps), 0.04f) << step;
        }
    }
    EXPECT_EQ(FindEase("Wobbly"), std::nullopt);
}

TEST(EaseTest, Shapes) {
    struct Case {
        Ease ease;
        float fraction, expected, overshoot = kDefaultOvershoot;
    };
    // Expected values follow from the formulas: InSine at 2/3 is 1 - cos(60°) = 0.5, and InBack
    // with overshoot 3 is 0.25 * (4 * 0.5 - 3) = -0.25.
    for (const Case& test : {Case{Ease::Unset, 0.5f, 0.75f},
                             {Ease::InSine, 2.f / 3, 0.5f},
                             {Ease::InOutCubic, 0.75f, 0.9375f},
                             {Ease::OutExpo, 0.1f, 0.5f},
                             {Ease::OutBack, 0.58f, 1.1f},
                             {Ease::InBack, 0.5f, -0.25f, 3},
                             {Ease::OutBounce, 1.5f / 2.75f, 0.75f},
                             {Ease::Flash, 1.f / 3, 1},
                             {Ease::Flash, 2.f / 3, 0},
                             {Ease::OutFlash, 0.5f, 0.75f, 0}}) {
        EXPECT_NEAR(Evaluate(test.ease, test.fraction, test.overshoot), test.expected, 1e-3f) << EnumName(test.ease);
    }
}

TEST(CurveTest, FollowsItsTangentsAndIsLevelBeyondItsKeys) {
    // Keys hold time, value, incoming and outgoing slope, and may come unsorted. These trace x * x
    // from 0 to 2; the slope 9 lies before the first key and has no effect.
    const Curve parabola({{2, 4, 4, 0}, {0, 0, 9, 0}});
    EXPECT_FLOAT_EQ(parabola.Evaluate(0.5f), 0.25f);
    EXPECT_FLOAT_EQ(parabola.Evaluate(1.5f), 2.25f);
    EXPECT_EQ(parabola.Evaluate(-1), 0);
    EXPECT_EQ(parabola.Evaluate(3), 4);
    EXPECT_EQ(Curve().Evaluate(0.3f), 0.3f);
}

}  // namespace
}  // namespace kw
