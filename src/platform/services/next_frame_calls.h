// Calls to make at the start of the next frame: how the desktop services answer asynchronously,
// on the main thread, and never from inside the call that asked.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace platform {

class NextFrameCalls {
public:
    void Post(std::function<void()> call) { pending_.push_back(std::move(call)); }

    // Makes the calls posted before now, oldest first; calls they post wait for the next Run.
    void Run() {
        running_.swap(pending_);
        for (auto& call : running_) call();
        running_.clear();
    }

private:
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

}  // namespace platform
