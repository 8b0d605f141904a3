/*
 * Checks the easing functions and the keyed animation curve against numbers worked out
 * independently of the engine. Each ease is compared at one or two inner points, and a loop then
 * confirms that they all begin at 0 and end at 1. The curve tests cover the Hermite formula
 * between two keys, the choice of piece among three, and input outside the keys or with too few of
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"

using namespace engine;

namespace {
// One sample of an ease. expected may exceed 1: OutBack at 0.7 gives about 1.08. The name becomes
// part of the test's name, so it must be unique and made of letters and digits.
struct EaseCase {
    const char* name;
    Ease ease;
    float t;
    float expected;
};

// Reference values worked out by hand from Penner's formulas.
const EaseCase EASE_CASES[] = {
    {"Linear", Ease::Linear, 0.3f, 0.3f},
    {"InSine", Ease::InSine, 0.5f, 1 - std::cos(3.14159265f / 4)},
    {"OutSine", Ease::OutSine, 0.5f, std::sin(3.14159265f / 4)},
    {"InOutSine", Ease::InOutSine, 0.25f, 0.5f * (1 - std::cos(3.14159265f / 4))},
    {"InQuad", Ease::InQuad, 0.5f, 0.25f},
    {"OutQuad", Ease::OutQuad, 0.5f, 0.75f},
    {"InOutQuad", Ease::InOutQuad, 0.25f, 0.125f},
    {"InOutQuadLate", Ease::InOutQuad, 0.75f, 0.875f},
    {"InCubic", Ease::InCubic, 0.5f, 0.125f},
    {"OutCubic", Ease::OutCubic, 0.5f, 0.875f},
    {"InOutCubic", Ease::InOutCubic, 0.25f, 0.0625f},
    {"InQuint", Ease::InQuint, 0.5f, 0.03125f},
    {"OutQuint", Ease::OutQuint, 0.5f, 0.96875f},
    {"InOutQuint", Ease::InOutQuint, 0.75f, 1 - 0.5f * 0.03125f},
    {"InExpo", Ease::InExpo, 0.5f, std::pow(2.0f, -5.0f)},
    {"OutExpo", Ease::OutExpo, 0.5f, 1 - std::pow(2.0f, -5.0f)},
    {"InOutExpo", Ease::InOutExpo, 0.25f, 0.5f * std::pow(2.0f, -5.0f)},
    {"InExpoAtZero", Ease::InExpo, 0, 0},
    {"InBack", Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
    {"OutBackOvershoots", Ease::OutBack, 0.7f, 0.09f * (2.70158f * -0.3f + 1.70158f) + 1},
    {"OutElasticQuarterPeriod", Ease::OutElastic, 0.3f, std::pow(2.0f, -3.0f) * std::sin((0.3f - 0.075f) * 2 * 3.14159265f / 0.3f) + 1},
    {"InElastic", Ease::InElastic, 0.7f, -std::pow(2.0f, -3.0f) * std::sin((-0.3f - 0.075f) * 2 * 3.14159265f / 0.3f)},
    {"OutBounceFirstArc", Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
    {"OutBounceLastArc", Ease::OutBounce, 0.95f, 7.5625f * (0.95f - 2.625f / 2.75f) * (0.95f - 2.625f / 2.75f) + 0.984375f},
    {"InBounce", Ease::InBounce, 0.8f, 1 - 7.5625f * 0.04f},
    {"InOutBounce", Ease::InOutBounce, 0.1f, (1 - (7.5625f * (0.8f - 2.25f / 2.75f) * (0.8f - 2.25f / 2.75f) + 0.9375f)) * 0.5f},
};

// The in-out rows show how the halves are built. InOutBounce at 0.1 is half of InBounce at 0.2,
// which is 1 - OutBounce(0.8) = 1 - 0.94 = 0.06, so 0.03 is expected.
class EaseFormula : public ::testing::TestWithParam<EaseCase> {};
}  // namespace

TEST_P(EaseFormula, MatchesPennerAtAMidPoint) {
    const auto& c = GetParam();
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-4f);
}
INSTANTIATE_TEST_SUITE_P(Easing, EaseFormula, ::testing::ValuesIn(EASE_CASES),
                         [](const ::testing::TestParamInfo<EaseCase>& p) { return std::string(p.param.name); });

TEST(Easing, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so it relies on Linear being first, InOutBounce last and no gaps
    // between. An ease added after InOutBounce would not be reached.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 0), 0, 1e-5f) << e;
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 1), 1, 1e-5f) << e;
    }
}

TEST(AnimationCurve, EvaluatesCubicHermiteBetweenKeys) {
    // Keys (0, 0, out 1) and (2, 4, in 0): at t = 0.5 of the span, h00 = 0.5, h10 = 0.125, h01 = 0.5, h11 = -0.125.
    AnimationCurve c({{0, 0, 0, 1}, {2, 4, 0, 0}});
    // Slopes are multiplied by the span of 2 between the keys: 0.125 * 2 * 1 + 0.5 * 4 = 2.25.
    // Leaving out the span would give 2.125.
    EXPECT_NEAR(c.Evaluate(1), 0.5f * 0 + 0.125f * 2 * 1 + 0.5f * 4 + (-0.125f) * 2 * 0, 1e-5f);
    // t = 0.25: h00 = 0.84375, h10 = 0.140625, h01 = 0.15625, h11 = -0.046875.
    EXPECT_NEAR(c.Evaluate(0.5f), 0.140625f * 2 + 0.15625f * 4, 1e-5f);
}

TEST(AnimationCurve, ThreeKeysUseTheRightPiece) {
    // A key is time, value, slope in, slope out. The middle key has different slopes on its two
    // sides: the second piece must use -2, giving 0 at time 2, where the incoming 2 would give 1.
    AnimationCurve c({{0, 0, 0, 0}, {1, 1, 2, -2}, {3, 0, 0, 0}});
    // Second piece, t = 0.5 of a span of 2: 0.5*1 + 0.125*2*(-2) + 0.5*0 + (-0.125)*2*0.
    EXPECT_NEAR(c.Evaluate(2), 0.5f - 0.5f, 1e-5f);
    // Exactly on the shared key, the result is that key's own value.
    EXPECT_NEAR(c.Evaluate(1), 1, 1e-6f);
}

TEST(AnimationCurve, ClampsOutsideTheKeysAndHandlesDegenerateCurves) {
    // Outside 10 to 90 the nearest key's value holds. Halfway, at 50, the line gives (0.006 + 1) /
    // 2 = 0.503.
    AnimationCurve c = AnimationCurve::Linear(10, 0.006f, 90, 1);
    EXPECT_FLOAT_EQ(c.Evaluate(-5), 0.006f);
    EXPECT_FLOAT_EQ(c.Evaluate(500), 1);
    EXPECT_NEAR(c.Evaluate(50), 0.503f, 1e-5f);
    // A curve without keys evaluates to 0, and one with a single key gives that value everywhere,
    // even before the key's time.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
    EXPECT_FLOAT_EQ(AnimationCurve({{1, 7, 0, 0}}).Evaluate(0), 7);
    // STEP as the outgoing slope holds the first value up to the next key, so 0.9 still gives 1
    // with no blend towards 5.
    AnimationCurve step({{0, 1, 0, AnimationCurve::STEP}, {1, 5, 0, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.9f), 1);
}
