/*
 * Answers both review steps, success or failure, through a queue that BeginFrame runs. A launch's
 * queued call also puts up the card before it reports ok. BeginFrame later destroys the card, once
 * kCardSeconds of real time have passed.
 */
#include "platform/services/desktop_review_service.h"

#include <string>

#include "platform/canvas/canvas_system.h"
#include "platform/services/overlay_elements.h"

namespace platform {

namespace {
constexpr int kCardSortingOrder = 1500;
}  // namespace

DesktopReviewService::DesktopReviewService(Engine& engine) : engine_(engine), log_(engine.system<ServiceLog>()) {}

void DesktopReviewService::RequestReviewFlow(RequestDone done) {
    log_.Record(ServiceCall{"review", "request", std::nullopt, {}});
    calls_.Post([done = std::move(done)] { done(true, ReviewInfo{true}, std::string()); });
}

void DesktopReviewService::LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) {
    log_.Record(ServiceCall{"review", "launch", std::nullopt, {}});
    if (!info.valid) {
        calls_.Post([done = std::move(done)] { done(false, "no review info: request a review flow first"); });
        return;
    }
    calls_.Post([this, done = std::move(done)] {
        ShowCard();
        done(true, std::string());
    });
}

void DesktopReviewService::BeginFrame(Engine& engine) {
    // Runs before the expiry check, so a repeated launch renews cardShownAt_ before the old time
    // can end the card.
    calls_.Run();
    if (GameObject* card = card_.get();
        card && engine.clock().realtimeSinceStartup() - cardShownAt_ >= kCardSeconds) {
        engine.scene().Destroy(*card);
        card_ = nullptr;
    }
}

void DesktopReviewService::ShowCard() {
    // Set before the early return, so a launch while the card is up extends it: shown at 10 s and
    // launched again at 12 s, it goes at 15 s, not 13 s.
    cardShownAt_ = engine_.clock().realtimeSinceStartup();
    if (card_ || !engine_.FindSystem<CanvasSystem>()) return;
    GameObject& root = MakeOverlayCanvas(engine_.scene(), kReviewCard, kCardSortingOrder);
    Image& panel = AddOverlayImage(root, "Panel", {{0.1f, 0.78f}, {0.9f, 0.92f}}, glm::vec4(0.1f, 0.1f, 0.12f, 0.92f));
    // An overlay image takes the pointer unless told otherwise; AddOverlayText already clears this
    // for the text.
    panel.raycastTarget = false;
    AddOverlayText(panel.gameObject(), "Text", {{0.05f, 0.1f}, {0.95f, 0.9f}},
                   "<b>Enjoying Ballroute?</b>\nOn phones you could rate it in the store right here.", 40.0f,
                   TextAnchor::MiddleCenter);
    card_ = root;
}

}  // namespace platform
