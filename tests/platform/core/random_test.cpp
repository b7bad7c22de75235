// [Random] Ranges, bounds and reproducibility.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "platform/core/random.h"

namespace {

// The third generator guards against one that ignores its seed: it must part from the first at
// least once in 100 draws, since single draws may coincide.
TEST(RandomTest, SameSeedSameSequence) {
    platform::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, IntegerUpperBoundExcludedAndEveryValueReached) {
    platform::Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The range [-2, 3) holds -2, -1, 0, 1 and 2, hence five distinct values.
    EXPECT_EQ(seen.size(), 5u);
    // An empty range gives back its bound.
    EXPECT_EQ(r.Range(5, 5), 5);
}

TEST(RandomTest, FloatsStayInsideInclusiveBounds) {
    platform::Random r(9);
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        const float v = r.Range(0.25f, 0.75f);
        ASSERT_GE(v, 0.25f);
        ASSERT_LE(v, 0.75f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // A span of 0.5 puts about 200 of the 100000 draws within 0.001 of each end.
    EXPECT_LT(lo, 0.251f);
    EXPECT_GT(hi, 0.749f);
}

TEST(RandomTest, RotationsAreUnitAndSpreadOverTheSphere) {
    platform::Random r(3);
    glm::vec3 mean(0.0f);
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const glm::quat q = r.Rotation();
        ASSERT_NEAR(glm::length(q), 1.0f, 1e-4f);
        // The mean of 20000 independent unit vectors has a length near 1/sqrt(20000), about 0.007,
        // well under the limit of 0.03.
        mean += q * glm::vec3(0.0f, 0.0f, 1.0f);
    }
    // A uniform orientation points forward in no preferred direction.
    EXPECT_LT(glm::length(mean / static_cast<float>(n)), 0.03f);
}

}  // namespace
