/*
 * Shares the indices out through one atomic counter, so that no index is taken twice and quicker
 * threads take more of them. The caller runs the same loop as the workers, then joins them. After
 * a failure the flag keeps further pieces from starting, while those already running finish.
 */
#include "platform/core/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& piece) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr error;
    std::mutex errorMutex;
    const auto work = [&] {
        for (std::size_t i = next++; i < count && !failed; i = next++) {
            try {
                piece(i);
            } catch (...) {
                const std::lock_guard lock(errorMutex);
                if (!error) error = std::current_exception();
                failed = true;
            }
        }
    };
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // The caller counts as one: 3 pieces on 16 cores give 3 threads, hence 2 workers.
    const std::size_t threads = std::min({count, cores, static_cast<std::size_t>(kMaxParallelThreads)});
    std::vector<std::thread> workers;
    if (threads > 1) workers.reserve(threads - 1);
    for (std::size_t t = 1; t < threads; ++t) {
        // Where no thread can be made (a build without threads), the caller does the rest.
        try {
            workers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    for (std::thread& worker : workers) worker.join();
    // Every worker has been joined, so error can be read without the lock.
    if (error) std::rethrow_exception(error);
}

}  // namespace platform
