/*
 * Plays a placeholder rewarded video as a state machine that BeginFrame drives. A show moves from
 * idle to opening, a posted call opens the video on the next frame, and the countdown then leads
 * to the end card. A close returns to idle, in one mode by way of a wait for a late reward.
 * Requests that cannot be served fail through the same posted queue. Phase and elapsed time, not
 * the overlay, decide what happens, so the sequence also runs without a canvas.
 */
#include "platform/services/desktop_ad_network.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/canvas/canvas_system.h"
#include "platform/services/overlay_elements.h"

namespace platform {

namespace {

// Slack in seconds for summed frame times: a 5 s video ends on the frame whose sum reaches
// 4.9999995, not one frame later.
constexpr double kTimeTolerance = 1e-6;
constexpr int kOverlaySortingOrder = 2000;

// The game's palette: its panels, cards, buttons and the coins' yellow.
constexpr glm::vec4 kBackdropColor{0.063f, 0.094f, 0.157f, 1.0f};   // #101828
constexpr glm::vec4 kCardColor{0.122f, 0.161f, 0.251f, 1.0f};       // #1F2940
constexpr glm::vec4 kIconColor{1.0f, 1.0f, 1.0f, 0.35f};
constexpr glm::vec4 kTrackColor{0.18f, 0.227f, 0.333f, 1.0f};       // #2E3A55
constexpr glm::vec4 kProgressColor{1.0f, 0.776f, 0.161f, 1.0f};     // #FFC629
constexpr glm::vec4 kSkipFaceColor{0.18f, 0.769f, 0.42f, 1.0f};     // #2EC46B
constexpr glm::vec4 kCloseFaceColor{0.788f, 0.808f, 0.839f, 1.0f};  // #C9CED6
constexpr glm::vec4 kLightLabelColor{1.0f};
constexpr glm::vec4 kDarkLabelColor{0.106f, 0.133f, 0.2f, 1.0f};    // #1B2233
constexpr float kButtonLabelSize = 56.0f;

// The game's boxes are rounded and nine-sliced.
Image& Rounded(Image& image) {
    image.sprite = "rounded_rect";
    image.imageType = ImageType::Sliced;
    return image;
}

GameObject& AddGameButton(GameObject& parent, std::string name, const OverlayRect& rect, std::string label,
                          std::string onClick, const glm::vec4& face, const glm::vec4& labelColor) {
    GameObject& object =
        AddOverlayButton(parent, std::move(name), rect, std::move(label), std::move(onClick)).gameObject();
    Rounded(*object.GetComponent<Image>()).color = face;
    if (Text* text = object.GetComponentInChildren<Text>()) {
        text->color = labelColor;
        text->fontSize = kButtonLabelSize;
    }
    return object;
}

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

// A pause holds back the countdown only; posted calls and a late reward do not look at it.
void DesktopAdNetwork::OnApplicationPause(bool isPaused) {
    Record("pause", isPaused ? 1 : 0);
    paused_ = isPaused;
}

void DesktopAdNetwork::ShowRewardedVideo(std::string_view placement) {
    Record("show", std::nullopt, placement);
    // Any phase but idle refuses, so a show requested while a late reward is pending also fails
    // with kAlreadyShowing.
    if (phase_ != Phase::Idle) return Fail(kAlreadyShowing, "a video is already showing");
    if (mode_ == AdMode::Unavailable) return Fail(kNoFill, "no video to show");
    if (mode_ == AdMode::ShowFails) return Fail(kShowFailed, "the video failed to play (desktop show-fails mode)");
    phase_ = Phase::Opening;
    placement_ = placement;
    calls_.Post([this] { Open(); });
}

void DesktopAdNetwork::Fail(int code, std::string description) {
    // Posted rather than raised here, so the caller is not called back from inside its own show
    // request. The phase stays as it was, so a refused show leaves a running video alone.
    calls_.Post([this, error = Error{code, std::move(description)}] { rewardedVideoShowFailed.Invoke(error); });
}

void DesktopAdNetwork::BeginFrame(Engine& engine) {
    // The countdown runs from the frame after the one that opened the video.
    if (phase_ == Phase::Playing && !paused_) Advance(engine.clock().unscaledDeltaTime());
    if (phase_ == Phase::LateReward && engine.clock().realtimeSinceStartup() + kTimeTolerance >= lateRewardAt_) {
        // Idle is set before the event, so a handler may request the next show at once; the
        // placement is copied first, so that show cannot change the name being reported.
        phase_ = Phase::Idle;
        rewardedVideoRewarded.Invoke(Placement{placement_});
    }
    calls_.Run();
    const bool available = IsRewardedVideoAvailable();
    // reportedAvailable_ starts empty, which differs from both values, so the first frame reports
    // the availability even if it has not changed.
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
    // A zero step sets the first countdown text and the skip button within the opening frame, and
    // ends a video of zero length at once.
    Advance(0.0f);
}

void DesktopAdNetwork::Advance(float realDelta) {
    elapsed_ += realDelta;
    const float left = settings_.videoSeconds - elapsed_;
    if (left <= kTimeTolerance) return EndVideo();
    if (Image* bar = progress_.get()) bar->fillAmount = elapsed_ / settings_.videoSeconds;
    // Rounds up so that the last second reads 1, not 0: 3.8 s left shows 4. The tolerance keeps
    // 4.0000005 from showing 5.
    ShowCountdown(static_cast<int>(std::ceil(left - kTimeTolerance)));
    if (GameObject* skip = skipButton_.get())
        skip->SetActive(elapsed_ + kTimeTolerance >= settings_.skipAfterSeconds);
}

void DesktopAdNetwork::ShowCountdown(int seconds) {
    // The text is rebuilt only when the whole second changes; the reset to -1 in Open lets the
    // next video write its first number.
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    if (Text* text = countdown_.get()) text->text = "Reward in " + std::to_string(seconds) + " s";
}

void DesktopAdNetwork::EndVideo() {
    // The phase changes first, so a close from a handler of the events below counts as watched.
    // The mode is read now, not at the show, so a change during the countdown still takes effect.
    phase_ = Phase::EndCard;
    if (Image* bar = progress_.get()) bar->fillAmount = 1.0f;
    if (GameObject* skip = skipButton_.get()) skip->SetActive(false);
    if (Text* text = countdown_.get()) text->text = mode_ == AdMode::Reward ? "Reward earned" : "Video over";
    rewardedVideoEnded.Invoke();
    if (mode_ == AdMode::Reward) rewardedVideoRewarded.Invoke(Placement{placement_});
    if (settings_.closeWhenEnded) CloseVideo();
}

void DesktopAdNetwork::SkipVideo() {
    // Tests phase and time itself, since code can call this without the button being visible.
    if (phase_ == Phase::Playing && elapsed_ + kTimeTolerance >= settings_.skipAfterSeconds) EndVideo();
}

void DesktopAdNetwork::CloseVideo() {
    if (phase_ != Phase::Playing && phase_ != Phase::EndCard) return;  // nothing showing
    // Closed before its end the video was not watched: no reward comes, in any mode.
    const bool watched = phase_ == Phase::EndCard;
    if (GameObject* overlay = overlay_.get()) engine_.scene().Destroy(*overlay);
    overlay_ = nullptr;
    if (watched && mode_ == AdMode::CloseThenReward) {
        phase_ = Phase::LateReward;
        lateRewardAt_ = engine_.clock().realtimeSinceStartup() + settings_.lateRewardSeconds;
    } else {
        phase_ = Phase::Idle;
    }
    // Raised last, with the overlay reference cleared and the phase settled, so a handler can
    // request another show unless a late reward is pending.
    rewardedVideoClosed.Invoke();
}

void DesktopAdNetwork::BuildOverlay() {
    CanvasSystem* canvas = engine_.FindSystem<CanvasSystem>();
    // Without a canvas system the references stay empty, which is why the other methods test each
    // one before use.
    if (!canvas) return;
    canvas->handlers().Register(kCloseHandler, [this](Button&) { CloseVideo(); });
    canvas->handlers().Register(kSkipHandler, [this](Button&) { SkipVideo(); });

    // A neutral ad in the game's colours: it names no placement, which is the game's business.
    GameObject& root = MakeOverlayCanvas(engine_.scene(), kVideoOverlay, kOverlaySortingOrder);
    AddOverlayImage(root, "Backdrop", {}, kBackdropColor);
    GameObject& screen = Rounded(AddOverlayImage(root, "Screen", {{0.06f, 0.36f}, {0.94f, 0.7f}}, kCardColor))
                             .gameObject();
    Image& icon = AddOverlayImage(screen, "Icon", {{0.3f, 0.46f}, {0.7f, 0.9f}}, kIconColor);
    icon.sprite = "video";
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    AddOverlayText(screen, "Title", {{0.05f, 0.26f}, {0.95f, 0.44f}}, "Advertisement", 64.0f,
                   TextAnchor::MiddleCenter)
        .bold = true;
    GameObject& track =
        AddOverlayImage(screen, "ProgressTrack", {{0.08f, 0.1f}, {0.92f, 0.15f}}, kTrackColor).gameObject();
    Image& bar = AddOverlayImage(track, "Progress", {}, kProgressColor);
    bar.imageType = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0.0f;
    Text& countdown = AddOverlayText(root, "Countdown", {{0.1f, 0.27f}, {0.9f, 0.33f}}, std::string(), 52.0f,
                                     TextAnchor::MiddleCenter);
    GameObject& skip = AddGameButton(root, kSkipButton, {{0.25f, 0.12f}, {0.75f, 0.2f}}, "Skip", kSkipHandler,
                                     kSkipFaceColor, kLightLabelColor);
    // Hidden until Advance finds that skipping is allowed: with the default settings after 3 s,
    // when 2 s are left.
    skip.SetActive(false);
    AddGameButton(root, kCloseButton, {{0.7f, 0.905f}, {0.95f, 0.965f}}, "Close", kCloseHandler, kCloseFaceColor,
                  kDarkLabelColor);

    overlay_ = root;
    countdown_ = countdown;
    progress_ = bar;
    skipButton_ = skip;
}

}  // namespace platform
