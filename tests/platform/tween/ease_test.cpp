// [Ease] Endpoints, known values and names of the easing curves.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/tween/ease.h"

using platform::ApplyEase;
using platform::Ease;

// Checks the easing functions in three passes: every listed curve at and beyond its end points, a
// table of single values worked out by formula, and the mirror symmetry of several in-out curves.
// The first pass also sends each name through EaseName and back through ParseEase, which must give
// nullopt for a name it does not know.
TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (Ease ease : platform::AllEases()) {
        SCOPED_TRACE(platform::EaseName(ease));
        // Compared exactly: a plain 2^(10(t - 1)) would leave 1/1024 here instead of 0.
        EXPECT_EQ(ApplyEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(ApplyEase(ease, 1.0f), 1.0f);
        // Progress outside [0, 1] is clamped, never extrapolated.
        EXPECT_EQ(ApplyEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(ApplyEase(ease, 1.5f), 1.0f);
        EXPECT_EQ(platform::ParseEase(platform::EaseName(ease)), ease);
    }
    EXPECT_EQ(platform::ParseEase("OutQuadratic"), std::nullopt);
}

TEST(Ease, KnownMidValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Both halves of an in-out curve need a row. InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and at
    // 0.75 it is 1 - 2 * 0.25^2 = 0.875.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutQuint, 0.5f, 1.0f - 1.0f / 32.0f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(3.14159265f / 4.0f)},
        {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, -0.0876975f},         // dips below zero before rising
        {Ease::OutBack, 0.5f, 1.0876975f},         // overshoots past one
        {Ease::OutElastic, 0.5f, 1.015625f},       // 1 + 2^-5 * sin(pi/6 + 2 pi)
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(platform::EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Ease, InOutCurvesAreSymmetricAboutTheMiddle) {
    for (Ease ease : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutSine, Ease::InOutCirc, Ease::InOutBack,
                      Ease::InOutElastic, Ease::InOutBounce}) {
        SCOPED_TRACE(platform::EaseName(ease));
        EXPECT_NEAR(ApplyEase(ease, 0.5f), 0.5f, 1e-5f);
        // InOutQuad at 0.2 gives 0.08 and at 0.8 gives 0.92, which add up to 1.
        for (float t : {0.1f, 0.2f, 0.35f})
            EXPECT_NEAR(ApplyEase(ease, t) + ApplyEase(ease, 1.0f - t), 1.0f, 1e-5f);
    }
}
