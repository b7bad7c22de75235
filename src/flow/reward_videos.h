// Rewarded videos in the game: the skip buttons start one, the win path starts the multiplier's,
// and the ad controller's one final reply pays what the video in progress was for. The game
// clock stands still from the start of a video to its reply.
#pragma once

#include <string>

#include "flow/game_concern.h"
#include "platform/core/event.h"

namespace ballroute {

class RewardVideos final : public GameConcern {
public:
    using GameConcern::GameConcern;

    // Run-time state; rewarded videos have no content fields.
    // Taken from the engine at creation; the clock goes back to it after a video.
    float defaultTimeScale = 1.0f;
    // The reward whose video is in progress, and the placement it is shown for (reward_video.h);
    // empty when none is wanted. The start value matches no reward.
    std::string rewardedVideoType = "skip";

    // Each reward reply, for the automation driver.
    platform::Event<bool> rewardVideoReplied;

    // The skip buttons of the fail panel and the HUD.
    void OnSkipLevelButtonPressed();
    // The ad controller's replies.
    void RewardVideoFinalResponseEvent(bool rewardGiven);
    void RewardVideoLoaded(bool isLoaded);
    // The skip's advance by one level.
    void DoLevelSkip();
};

}  // namespace ballroute
