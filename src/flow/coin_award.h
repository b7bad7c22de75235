// The coins a won level pays, from its player-facing number: a base that grows by one every few
// levels plus a small per-level addition that repeats along the run, kept inside fixed bounds.
// Bonus levels pay a fixed amount.
#pragma once

#include <span>

namespace ballroute {

struct CoinAwardRule {
    // Added in turn: entry L - 1 for the first levels, then entry L mod the list's length.
    std::span<const int> addVariance;
    int increaseBaseEveryNLevels = 5;
    int minCoinAward = 7;
    int maxCoinAward = 61;
};

inline constexpr int kBonusLevelCoinAward = 19;

int CoinAward(const CoinAwardRule& rule, int userFacingLevelNumber);

}  // namespace ballroute
