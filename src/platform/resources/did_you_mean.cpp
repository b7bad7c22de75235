/*
 * Picks the candidate nearest to a misspelt word by edit distance and phrases it as a suffix for
 * an error message. Every candidate is measured, and the result is empty when none is close
 * enough.
 */
#include "platform/resources/did_you_mean.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace platform {
namespace {

// Levenshtein distance, case-insensitive: "ballcount" is one slip away from "ballCount".
std::size_t EditDistance(std::string_view a, std::string_view b) {
    // A single row of the distance table is kept: after pass i, row[j] is the cost of turning the
    // first i characters of a into the first j of b.
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            // The old row[j] is the diagonal neighbour of the next column, so it is saved before
            // being overwritten.
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::string DidYouMean(std::string_view wrong, const std::vector<std::string_view>& candidates) {
    constexpr std::size_t kMaxEdits = 2;
    std::string_view best;
    // Starting at 3 with a strict comparison admits distances 0 to 2 and lets the earliest of
    // equally close candidates win.
    std::size_t bestDistance = kMaxEdits + 1;
    for (std::string_view candidate : candidates) {
        const std::size_t distance = EditDistance(wrong, candidate);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    if (best.empty()) return {};
    return " (did you mean \"" + std::string(best) + "\"?)";
}

}  // namespace platform
