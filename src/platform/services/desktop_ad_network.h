// Our ad network for the desktop game and the automation driver: it plays a placeholder
// "video", a full-screen overlay with a countdown of real time, a skip control that appears
// once skipping is allowed and a close button. It shows a neutral ad; the placement is only
// recorded in the service log.
//
// The mode decides what the game hears once the video has played; the controls decide when. In
// every mode but "unavailable" and "show-fails" a show raises opened and started on the next
// frame, ended when the countdown runs out (or is skipped, which counts as watched) and closed
// when the player closes the video:
//   reward             the reward at the end of the video, then closed
//   no-reward          closed, and never a reward
//   close-then-reward  closed, and the reward lateRewardSeconds after it
//   unavailable        no fill: not available (availability changes to false); a show fails
//   show-fails         available, but every show fails with a code and a description
// Closing during the countdown closes the video unwatched, in every mode: closed, no ended and no
// reward. A script that wants the reward waits for the end card (or skips) before it closes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/resources/enum_names.h"
#include "platform/services/ad_network.h"
#include "platform/services/next_frame_calls.h"
#include "platform/services/service_log.h"

namespace platform {

enum class AdMode { Reward, NoReward, Unavailable, ShowFails, CloseThenReward };
constexpr auto EnumNames(AdMode) {
    return std::array{EnumName<AdMode>{AdMode::Reward, "reward"}, EnumName<AdMode>{AdMode::NoReward, "no-reward"},
                      EnumName<AdMode>{AdMode::Unavailable, "unavailable"},
                      EnumName<AdMode>{AdMode::ShowFails, "show-fails"},
                      EnumName<AdMode>{AdMode::CloseThenReward, "close-then-reward"}};
}
// The mode of a name as the driver's ads command gives it; empty for an unknown name.
std::optional<AdMode> ParseAdMode(std::string_view name);

struct DesktopAdNetworkSettings {
    float videoSeconds = 5.0f;       // the countdown, in real seconds
    float skipAfterSeconds = 3.0f;   // the skip control appears after this long
    float lateRewardSeconds = 0.5f;  // close-then-reward: how long after the close
    bool closeWhenEnded = false;     // close by itself when the countdown ends (scripted runs)
};

class DesktopAdNetwork final : public EngineSystem, public AdNetwork {
public:
    // Error codes of failed shows.
    static constexpr int kNoFill = 1;
    static constexpr int kShowFailed = 2;
    static constexpr int kAlreadyShowing = 3;

    // Object names of the overlay, for the driver and tests.
    static constexpr const char* kVideoOverlay = "AdVideo";
    static constexpr const char* kCloseButton = "AdVideoCloseButton";
    static constexpr const char* kSkipButton = "AdVideoSkipButton";
    static constexpr const char* kCloseHandler = "DesktopAdNetwork.Close";
    static constexpr const char* kSkipHandler = "DesktopAdNetwork.Skip";

    using Settings = DesktopAdNetworkSettings;

    // The engine must already hold the ServiceLog.
    explicit DesktopAdNetwork(Engine& engine, Settings settings = {});

    void Init(std::string_view appKey) override;
    void ShouldTrackNetworkState(bool track) override;
    bool IsRewardedVideoAvailable() override { return mode_ != AdMode::Unavailable; }
    void ShowRewardedVideo(std::string_view placement) override;
    void OnApplicationPause(bool isPaused) override;

    void BeginFrame(Engine& engine) override;

    AdMode mode() const { return mode_; }
    // Availability changes are raised on the next frame.
    void SetMode(AdMode mode) { mode_ = mode; }
    const Settings& settings() const { return settings_; }
    void SetSettings(const Settings& settings) { settings_ = settings; }

    bool isShowing() const { return phase_ == Phase::Playing || phase_ == Phase::EndCard; }
    // The video has played to its end (or was skipped) and waits for the close button.
    bool isOnEndCard() const { return phase_ == Phase::EndCard; }
    bool isPaused() const { return paused_; }
    // The close button: closes the video, unwatched while the countdown still runs.
    void CloseVideo();
    // The skip control: ends the countdown now, when skipping is allowed.
    void SkipVideo();

private:
    // LateReward: closed in close-then-reward mode, the reward still to come.
    enum class Phase { Idle, Opening, Playing, EndCard, LateReward };

    void Record(std::string_view call, std::optional<int> number = {}, std::string_view name = {});
    void Fail(int code, std::string description);
    void Open();
    void Advance(float realDelta);
    void EndVideo();
    void BuildOverlay();
    void ShowCountdown(int seconds);

    Engine& engine_;
    ServiceLog& log_;
    Settings settings_;
    AdMode mode_ = AdMode::Reward;
    NextFrameCalls calls_;
    Phase phase_ = Phase::Idle;
    std::string placement_;
    float elapsed_ = 0.0f;
    int shownSeconds_ = -1;
    double lateRewardAt_ = 0.0;
    std::optional<bool> reportedAvailable_;
    bool paused_ = false;

    Ref<GameObject> overlay_;
    Ref<Text> countdown_;
    Ref<Image> progress_;
    Ref<GameObject> skipButton_;
};

}  // namespace platform
