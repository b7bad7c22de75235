// [ParallelFor] Every piece once, whatever the count; a failing piece reaches the caller.
#include <atomic>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/parallel_for.h"

namespace {

TEST(ParallelForTest, RunsEveryIndexExactlyOnce) {
    for (const std::size_t count : {0u, 1u, 3u, 1000u}) {
        std::vector<std::atomic<int>> runs(count);
        platform::ParallelFor(count, [&](std::size_t i) { ++runs[i]; });
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << "index " << i << " of " << count;
    }
}

TEST(ParallelForTest, AFailingPieceIsRethrownAfterTheOthersStop) {
    std::atomic<int> running{0}, finished{0};
    const auto pieces = [&](std::size_t i) {
        ++running;
        if (i == 5) throw std::runtime_error("piece 5");
        ++finished;
        --running;
    };
    EXPECT_THROW(
        try { platform::ParallelFor(200, pieces); } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "piece 5");
            throw;
        },
        std::runtime_error);
    // Only the failed piece is still counted as running: no worker outlives the call.
    EXPECT_EQ(running.load(), 1);
    EXPECT_LT(finished.load(), 200);
}

}  // namespace
