// The store's in-app review service: first request a review flow, then launch it with what the
// request returned. Both steps answer asynchronously, on the main thread.
#pragma once

#include <functional>
#include <string>

namespace platform {

class ReviewService {
public:
    struct ReviewInfo {
        bool valid = false;
    };
    // ok is false when the step failed; error says why.
    using RequestDone = std::function<void(bool ok, const ReviewInfo& info, const std::string& error)>;
    using LaunchDone = std::function<void(bool ok, const std::string& error)>;

    virtual ~ReviewService() = default;
    virtual void RequestReviewFlow(RequestDone done) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) = 0;
};

}  // namespace platform
