#include "flow/coin_award.h"

#include <algorithm>
#include <cstddef>

namespace ballroute {

int CoinAward(const CoinAwardRule& rule, int userFacingLevelNumber) {
    const int level = userFacingLevelNumber;
    const int n = static_cast<int>(rule.addVariance.size());
    int variance = 0;
    if (n > 0 && level >= 1) variance = rule.addVariance[static_cast<std::size_t>(level < n ? level - 1 : level % n)];
    // A cadence below 1 would divide by zero: it counts as one extra coin per level.
    const int base = level / std::max(rule.increaseBaseEveryNLevels, 1);
    return std::clamp(rule.minCoinAward + variance + base, rule.minCoinAward, std::max(rule.minCoinAward, rule.maxCoinAward));
}

}  // namespace ballroute
