// Runs independent pieces of start-up work (pixels of an atlas, samples of a sound) on the
// machine's cores. Each index runs exactly once; the caller works too and returns when all are
// done. The first exception thrown by any piece is rethrown to the caller, after every worker
// has stopped; pieces not yet started are then skipped.
#pragma once

#include <cstddef>
#include <functional>

namespace platform {

// At most this many threads, the caller's included: start-up work is short, and more threads
// than pieces or cores only cost their creation.
inline constexpr unsigned kMaxParallelThreads = 8;

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& piece);

}  // namespace platform
