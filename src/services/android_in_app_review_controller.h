// The store's in-app review prompt. Each RequestReview starts one flow over the frames that
// follow: ask the store for a review flow, then launch it with the token that came back. The
// store may refuse at either step or decide to show nothing; the game never learns which and
// carries on the same either way, so errors end a flow silently.
#pragma once

#include "platform/core/component.h"

namespace platform {
class ReviewService;
}  // namespace platform

namespace ballroute {

class AndroidInAppReviewController final : public platform::Component {
public:
    template <class V>
    void fields(V&) {}

    // Starts one request flow and returns at once. A flow whose controller is destroyed before
    // the store answers goes no further.
    void RequestReview();

private:
    // The store's client, taken anew for every request and held until the next one; none where
    // the host has no store.
    platform::ReviewService* _reviewManager = nullptr;
};

}  // namespace ballroute
