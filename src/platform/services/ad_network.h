// The ad mediation SDK, rewarded videos only. A shown video reports opened, started, ended,
// rewarded and closed events; rewarded and closed may come in either order, or the reward may
// never come. The game turns them into one reply (the ad controller).
//
// The desktop build runs our own network (desktop_ad_network.h), which plays a visible
// placeholder video; a phone host swaps in the real SDK behind this interface.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/event.h"

namespace platform {

class AdNetwork {
public:
    struct Placement {
        std::string placementName;
    };
    struct Error {
        int code = 0;
        std::string description;
    };

    virtual ~AdNetwork() = default;

    virtual void Init(std::string_view appKey) = 0;
    virtual void ShouldTrackNetworkState(bool track) = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo(std::string_view placement) = 0;
    virtual void OnApplicationPause(bool isPaused) = 0;

    Event<> rewardedVideoOpened;
    Event<> rewardedVideoClosed;
    Event<bool> rewardedVideoAvailabilityChanged;
    Event<> rewardedVideoStarted;
    Event<> rewardedVideoEnded;
    Event<const Placement&> rewardedVideoRewarded;
    Event<const Error&> rewardedVideoShowFailed;
};

}  // namespace platform
