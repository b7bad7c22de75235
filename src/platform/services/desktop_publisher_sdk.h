// Our publisher SDK for the desktop game and the automation driver. Initialize reports loaded
// on the next frame and ready once readyDelaySeconds of real time have passed since the call;
// level notifications are recorded in the service log and call their continuation at once, inside
// the notification (so a text the game writes right after a failure notification stays); the
// privacy policy is a short in-game text with a close button.
#pragma once

#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/next_frame_calls.h"
#include "platform/services/publisher_sdk.h"
#include "platform/services/service_log.h"

namespace platform {

struct DesktopPublisherSdkSettings {
    // Real seconds from Initialize to ready: a moment of "connecting" in the desktop game, none
    // for the driver.
    double readyDelaySeconds = 0.0;
};

class DesktopPublisherSdk final : public EngineSystem, public PublisherSdk {
public:
    // The overlay's close button runs this canvas handler; the driver presses it by the
    // button's object name, kPrivacyCloseButton.
    static constexpr const char* kPrivacyCloseHandler = "DesktopPublisherSdk.ClosePrivacyPolicy";
    static constexpr const char* kPrivacyCloseButton = "PrivacyPolicyCloseButton";
    static constexpr const char* kPrivacyOverlay = "PrivacyPolicy";

    using Settings = DesktopPublisherSdkSettings;

    // The engine must already hold the ServiceLog.
    explicit DesktopPublisherSdk(Engine& engine, Settings settings = {});

    void Initialize() override;
    void LevelStarted(int levelNumber, std::string_view levelName) override;
    void LevelCompleted(int levelNumber, std::function<void()> continuation, std::string_view levelName) override;
    void LevelFailed(int levelNumber, std::function<void()> continuation, std::string_view levelName) override;
    void OpenPrivacyPolicy() override;

    void BeginFrame(Engine& engine) override;

    const Settings& settings() const { return settings_; }
    void SetSettings(const Settings& settings) { settings_ = settings; }

    bool isReady() const { return readyRaised_; }
    bool isPrivacyPolicyOpen() const { return static_cast<bool>(privacyOverlay_); }
    void ClosePrivacyPolicy();

private:
    void Record(std::string_view call, std::optional<int> number = {}, std::string_view name = {});

    Engine& engine_;
    ServiceLog& log_;
    Settings settings_;
    NextFrameCalls calls_;
    Ref<GameObject> privacyOverlay_;
    double initializedAt_ = 0.0;
    bool initialized_ = false;
    bool loadedRaised_ = false;
    bool readyRaised_ = false;
};

}  // namespace platform
