/*
 * Acts as the publisher's service on the desktop: it records the game's calls in the service log,
 * and level results hand control straight back to the game. Startup is spread over frames:
 * Initialize posts the loaded event, BeginFrame raises it and, once the delay has passed, the
 * ready event. The privacy policy is an overlay built on request and destroyed by its close
 * button.
 */
#include "platform/services/desktop_publisher_sdk.h"

#include "platform/canvas/canvas_system.h"
#include "platform/services/overlay_elements.h"

namespace platform {

namespace {

// Frame times add up in steps (1/60 s) that binary floating point cannot hold exactly.
constexpr double kTimeTolerance = 1e-9;
constexpr int kOverlaySortingOrder = 1000;

constexpr const char* kPrivacyText =
    "Ballroute keeps your progress, coins, skins and settings on this device and nowhere else.\n\n"
    "This desktop edition sends nothing over the network: its videos are placeholders that our "
    "own code plays, and it collects no personal data and no statistics.\n\n"
    "Phone editions work with an advertising service and the publisher's services; their own "
    "privacy policies open here in those editions.";

}  // namespace

DesktopPublisherSdk::DesktopPublisherSdk(Engine& engine, Settings settings)
    : engine_(engine), log_(engine.system<ServiceLog>()), settings_(settings) {}

void DesktopPublisherSdk::Record(std::string_view call, std::optional<int> number, std::string_view name) {
    log_.Record(ServiceCall{"publisher", call, number, name});
}

void DesktopPublisherSdk::Initialize() {
    Record("initialize");
    // Repeated calls are logged but neither restart the delay nor raise loaded again.
    if (initialized_) return;
    initialized_ = true;
    initializedAt_ = engine_.clock().realtimeSinceStartup();
    calls_.Post([this] {
        loadedRaised_ = true;
        loaded.Invoke(true, std::string());
    });
}

void DesktopPublisherSdk::LevelStarted(int levelNumber, std::string_view levelName) {
    Record("levelStarted", levelNumber, levelName);
}

void DesktopPublisherSdk::LevelCompleted(int levelNumber, std::function<void()> continuation,
                                         std::string_view levelName) {
    Record("levelCompleted", levelNumber, levelName);
    // Nothing is shown between levels here, so the continuation runs before this call returns; an
    // empty one is skipped.
    if (continuation) continuation();
}

void DesktopPublisherSdk::LevelFailed(int levelNumber, std::function<void()> continuation,
                                      std::string_view levelName) {
    Record("levelFailed", levelNumber, levelName);
    if (continuation) continuation();
}

void DesktopPublisherSdk::BeginFrame(Engine& engine) {
    // Posted calls run first, so loaded comes before ready even when both fall in the same frame.
    calls_.Run();
    // The delay counts from Initialize, not from loaded: with 1 s, ready comes on the first frame
    // at least 1 s after that call.
    if (loadedRaised_ && !readyRaised_ &&
        engine.clock().realtimeSinceStartup() - initializedAt_ + kTimeTolerance >= settings_.readyDelaySeconds) {
        readyRaised_ = true;
        ready.Invoke();
    }
}

void DesktopPublisherSdk::OpenPrivacyPolicy() {
    Record("privacyPolicy");
    CanvasSystem* canvas = engine_.FindSystem<CanvasSystem>();
    // A request while the overlay stands, or without a canvas system, is logged and otherwise
    // ignored.
    if (privacyOverlay_ || !canvas) return;
    canvas->handlers().Register(kPrivacyCloseHandler, [this](Button&) { ClosePrivacyPolicy(); });

    GameObject& root = MakeOverlayCanvas(engine_.scene(), kPrivacyOverlay, kOverlaySortingOrder);
    AddOverlayImage(root, "Backdrop", {}, glm::vec4(0.0f, 0.0f, 0.0f, 0.7f));
    GameObject& panel =
        AddOverlayImage(root, "Panel", {{0.08f, 0.2f}, {0.92f, 0.8f}}, glm::vec4(0.12f, 0.13f, 0.16f, 1.0f))
            .gameObject();
    AddOverlayText(panel, "Title", {{0.06f, 0.84f}, {0.94f, 0.96f}}, "Privacy policy", 60.0f,
                   TextAnchor::MiddleCenter)
        .bold = true;
    AddOverlayText(panel, "Body", {{0.07f, 0.22f}, {0.93f, 0.82f}}, kPrivacyText, 36.0f, TextAnchor::UpperLeft);
    AddOverlayButton(panel, kPrivacyCloseButton, {{0.3f, 0.05f}, {0.7f, 0.16f}}, "Close", kPrivacyCloseHandler);
    privacyOverlay_ = root;
}

void DesktopPublisherSdk::ClosePrivacyPolicy() {
    if (GameObject* overlay = privacyOverlay_.get()) engine_.scene().Destroy(*overlay);
    // Cleared at once so that the next request builds a new overlay, whether or not Destroy takes
    // effect immediately.
    privacyOverlay_ = nullptr;
}

}  // namespace platform
