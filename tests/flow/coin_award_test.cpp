/*
 * Pins the coin award as a base of 7 that gains 1 for every five levels, plus a variance entry:
 * level 8 gives 7 + 1 + 4 = 12.
 */
#include "flow/coin_award.h"

#include <gtest/gtest.h>

#include <vector>

namespace ballroute {
namespace {

TEST(CoinAward, BaseGrowsEveryFiveLevelsPlusTheRepeatingVariance) {
    const std::vector<int> variance{0, 2, 4, 6, 8, 10};
    const std::vector<int> none;
    struct Case {
        const std::vector<int>& addVariance;
        int level;
        int award;
    };
    const Case cases[] = {
        {variance, 4, 13},   // entry 3
        {variance, 6, 8},    // entry 6 mod 6 = 0, one base step
        {variance, 10, 17},  // entry 10 mod 6 = 4, two base steps
        {variance, 7, 10},
        {variance, 8, 12},
        {variance, 1, 7},
        {none, 1, 7},
        {none, 12, 9},
        {none, 500, 61},  // clamped to the largest award
    };
    for (const Case& c : cases) {
        const CoinAwardRule rule{c.addVariance};
        EXPECT_EQ(CoinAward(rule, c.level), c.award) << "level " << c.level << ", " << c.addVariance.size()
                                                      << " variance entries";
    }
}

TEST(CoinAward, ACadenceBelowOneDoesNotDivideByZero) {
    const CoinAwardRule rule{{}, 0};
    // A cadence of 0 gives the same award as a cadence of 1, one base step per level: 7 + 3 = 10,
    // with no variance.
    EXPECT_EQ(CoinAward(rule, 3), 10);
}

}  // namespace
}  // namespace ballroute
