#include "services/android_in_app_review_controller.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/services/review_service.h"

namespace ballroute {

void AndroidInAppReviewController::RequestReview() {
    _reviewManager = engine().FindSystem<platform::ReviewService>();
    if (!_reviewManager) return;
    const platform::Ref<AndroidInAppReviewController> self(this);
    _reviewManager->RequestReviewFlow(
        [self](bool ok, const platform::ReviewService::ReviewInfo& token, const std::string& /*error*/) {
            AndroidInAppReviewController* controller = self.get();
            if (!ok || !controller || !controller->_reviewManager) return;
            // Whether the prompt showed, and what the player did, is not ours to know.
            controller->_reviewManager->LaunchReviewFlow(token, [](bool, const std::string&) {});
        });
}

}  // namespace ballroute
