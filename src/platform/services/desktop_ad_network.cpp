#include "platform/services/desktop_ad_network.h"

#include <cmath>

#include "platform/canvas/canvas_system.h"
#include "platform/services/overlay_elements.h"

namespace platform {

namespace {

constexpr double kTimeTolerance = 1e-6;
constexpr int kOverlaySortingOrder = 2000;

}  // namespace

std::optional<AdMode> ParseAdMode(std::string_view name) {
    for (const auto& entry : EnumNames(AdMode{}))
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

DesktopAdNetwork::DesktopAdNetwork(Engine& engine, Settings settings)
    : engine_(engine), log_(engine.system<ServiceLog>()), settings_(settings) {}

void DesktopAdNetwork::Record(std::string_view call, std::optional<int> number, std::string_view name) {
    log_.Record(ServiceCall{"ads", call, number, name});
}

void DesktopAdNetwork::Init(std::string_view appKey) { Record("init", std::nullopt, appKey); }

void DesktopAdNetwork::ShouldTrackNetworkState(bool track) { Record("trackNetworkState", track ? 1 : 0); }

void DesktopAdNetwork::OnApplicationPause(bool isPaused) {
    Record("pause", isPaused ? 1 : 0);
    paused_ = isPaused;
}

void DesktopAdNetwork::ShowRewardedVideo(std::string_view placement) {
    Record("show", std::nullopt, placement);
    if (phase_ != Phase::Idle) return Fail(kAlreadyShowing, "a video is already showing");
    if (mode_ == AdMode::Unavailable) return Fail(kNoFill, "no video to show");
    if (mode_ == AdMode::ShowFails) return Fail(kShowFailed, "the video failed to play (desktop show-fails mode)");
    phase_ = Phase::Opening;
    placement_ = placement;
    calls_.Post([this] { Open(); });
}

void DesktopAdNetwork::Fail(int code, std::string description) {
    calls_.Post([this, error = Error{code, std::move(description)}] { rewardedVideoShowFailed.Invoke(error); });
}

void DesktopAdNetwork::BeginFrame(Engine& engine) {
    // The countdown runs from the frame after the one that opened the video.
    if (phase_ == Phase::Playing && !paused_) Advance(engine.clock().unscaledDeltaTime());
    if (phase_ == Phase::LateReward && engine.clock().realtimeSinceStartup() + kTimeTolerance >= lateRewardAt_) {
        phase_ = Phase::Idle;
        rewardedVideoRewarded.Invoke(Placement{placement_});
    }
    calls_.Run();
    const bool available = IsRewardedVideoAvailable();
    if (reportedAvailable_ != available) {
        reportedAvailable_ = available;
        rewardedVideoAvailabilityChanged.Invoke(available);
    }
}

void DesktopAdNetwork::Open() {
    phase_ = Phase::Playing;
    elapsed_ = 0.0f;
    shownSeconds_ = -1;
    BuildOverlay();
    rewardedVideoOpened.Invoke();
    rewardedVideoStarted.Invoke();
    Advance(0.0f);
}

void DesktopAdNetwork::Advance(float realDelta) {
    elapsed_ += realDelta;
    const float left = settings_.videoSeconds - elapsed_;
    if (left <= kTimeTolerance) return EndVideo();
    if (Image* bar = progress_.get()) bar->fillAmount = elapsed_ / settings_.videoSeconds;
    ShowCountdown(static_cast<int>(std::ceil(left - kTimeTolerance)));
    if (GameObject* skip = skipButton_.get())
        skip->SetActive(elapsed_ + kTimeTolerance >= settings_.skipAfterSeconds);
}

void DesktopAdNetwork::ShowCountdown(int seconds) {
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    if (Text* text = countdown_.get()) text->text = "Reward in " + std::to_string(seconds) + " s";
}

void DesktopAdNetwork::EndVideo() {
    phase_ = Phase::EndCard;
    if (Image* bar = progress_.get()) bar->fillAmount = 1.0f;
    if (GameObject* skip = skipButton_.get()) skip->SetActive(false);
    if (Text* text = countdown_.get()) text->text = mode_ == AdMode::Reward ? "Reward earned" : "Video over";
    rewardedVideoEnded.Invoke();
    if (mode_ == AdMode::Reward) rewardedVideoRewarded.Invoke(Placement{placement_});
    if (settings_.closeWhenEnded) CloseVideo();
}

void DesktopAdNetwork::SkipVideo() {
    if (phase_ == Phase::Playing && elapsed_ + kTimeTolerance >= settings_.skipAfterSeconds) EndVideo();
}

void DesktopAdNetwork::CloseVideo() {
    if (phase_ == Phase::Playing) EndVideo();
    if (phase_ != Phase::EndCard) return;  // nothing showing, or EndVideo closed it already
    if (GameObject* overlay = overlay_.get()) engine_.scene().Destroy(*overlay);
    overlay_ = nullptr;
    if (mode_ == AdMode::CloseThenReward) {
        phase_ = Phase::LateReward;
        lateRewardAt_ = engine_.clock().realtimeSinceStartup() + settings_.lateRewardSeconds;
    } else {
        phase_ = Phase::Idle;
    }
    rewardedVideoClosed.Invoke();
}

void DesktopAdNetwork::BuildOverlay() {
    CanvasSystem* canvas = engine_.FindSystem<CanvasSystem>();
    if (!canvas) return;
    canvas->handlers().Register(kCloseHandler, [this](Button&) { CloseVideo(); });
    canvas->handlers().Register(kSkipHandler, [this](Button&) { SkipVideo(); });

    GameObject& root = MakeOverlayCanvas(engine_.scene(), kVideoOverlay, kOverlaySortingOrder);
    AddOverlayImage(root, "Backdrop", {}, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    GameObject& screen =
        AddOverlayImage(root, "Screen", {{0.04f, 0.32f}, {0.96f, 0.68f}}, glm::vec4(0.15f, 0.2f, 0.35f, 1.0f))
            .gameObject();
    AddOverlayText(screen, "Title", {{0.05f, 0.55f}, {0.95f, 0.92f}}, "Rewarded video", 72.0f,
                   TextAnchor::MiddleCenter)
        .bold = true;
    AddOverlayText(screen, "Placement", {{0.05f, 0.3f}, {0.95f, 0.55f}}, placement_, 44.0f, TextAnchor::MiddleCenter);
    GameObject& track =
        AddOverlayImage(screen, "ProgressTrack", {{0.06f, 0.1f}, {0.94f, 0.18f}}, glm::vec4(0.3f, 0.3f, 0.35f, 1.0f))
            .gameObject();
    Image& bar = AddOverlayImage(track, "Progress", {}, glm::vec4(1.0f, 0.8f, 0.2f, 1.0f));
    bar.imageType = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0.0f;
    Text& countdown =
        AddOverlayText(root, "Countdown", {{0.1f, 0.22f}, {0.9f, 0.3f}}, std::string(), 52.0f, TextAnchor::MiddleCenter);
    GameObject& skip =
        AddOverlayButton(root, kSkipButton, {{0.3f, 0.08f}, {0.7f, 0.16f}}, "Skip", kSkipHandler).gameObject();
    skip.SetActive(false);
    AddOverlayButton(root, kCloseButton, {{0.7f, 0.9f}, {0.96f, 0.96f}}, "Close", kCloseHandler);

    overlay_ = root;
    countdown_ = countdown;
    progress_ = bar;
    skipButton_ = skip;
}

}  // namespace platform
