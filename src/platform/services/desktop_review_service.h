// Our store review service for the desktop game and the automation driver. Both steps are
// recorded in the service log and answer ok on the next frame; a launch shows a small
// "rate us" card for a few seconds that the pointer passes through (there is no store to rate
// in on desktop).
#pragma once

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/next_frame_calls.h"
#include "platform/services/review_service.h"
#include "platform/services/service_log.h"

namespace platform {

class DesktopReviewService final : public EngineSystem, public ReviewService {
public:
    static constexpr const char* kReviewCard = "ReviewCard";
    static constexpr double kCardSeconds = 3.0;

    // The engine must already hold the ServiceLog.
    explicit DesktopReviewService(Engine& engine);

    void RequestReviewFlow(RequestDone done) override;
    // Fails without a valid info from a request.
    void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) override;

    void BeginFrame(Engine& engine) override;

    bool isCardShown() const { return static_cast<bool>(card_); }

private:
    void ShowCard();

    Engine& engine_;
    ServiceLog& log_;
    NextFrameCalls calls_;
    Ref<GameObject> card_;
    double cardShownAt_ = 0.0;
};

}  // namespace platform
