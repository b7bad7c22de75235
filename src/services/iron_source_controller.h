// The game's one gateway to the ad network for rewarded videos, on the object named
// "IronSource" and kept for the whole run. It answers whether a video is ready, shows one for a
// placement, and turns the network's two independent signals, closed and rewarded (in either
// order, the reward possibly never), into exactly one reply to the game manager:
// RewardVideoFinalResponseEvent(rewardGiven). A reward that arrives up to
// timeToAllowForRewardResponse seconds after the close still pays. All times are real time.
//
// Every call and event writes a line to the game manager's developer log.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/interface_ref.h"
#include "platform/services/ad_network.h"

namespace ballroute {

class RewardVideoHost;

class IronSourceController final : public platform::Component {
public:
    // Simulated mode: whether a simulated video pays out, the availability answer, and whether to
    // simulate a close without a reward instead of a direct reply.
    bool returnTrueForTestingRVs = true;
    bool returnRVsAvailableForTesting = true;
    bool testAdClosedCondition = false;
    // One instance per program run: later copies (from scene loads) destroy themselves. Tests
    // that start a fresh engine clear it.
    static inline bool created = false;

private:
    platform::InterfaceRef<RewardVideoHost> gameManager;

public:
    float timeToAllowForRewardResponse = 1.0f;
    float rvAdClosedTime = 0.0f;    // 0 while the current video is not closed
    float rvAdRewardedTime = 0.0f;  // 0 while its reward has not come
    bool enableRvTimedResponse = false;

    // The class-wide created flag and the game manager (found by name) are not content.
    template <class V>
    void fields(V& v) {
        v("returnTrueForTestingRVs", returnTrueForTestingRVs);
        v("returnRVsAvailableForTesting", returnRVsAvailableForTesting);
        v("testAdClosedCondition", testAdClosedCondition);
        v("timeToAllowForRewardResponse", timeToAllowForRewardResponse);
        v("rvAdClosedTime", rvAdClosedTime);
        v("rvAdRewardedTime", rvAdRewardedTime);
        v("enableRvTimedResponse", enableRvTimedResponse);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool isRewardedVideoAvailable();
    void showRewardedVideo(const std::string& placement);
    void onApplicationPause(bool isPaused);
    void Init(const std::string& appKey);

    // Simulated mode stands in for the network where it plays no videos (the engine's
    // development host): replies come from the testing fields above, a second after the show.
    bool simulatedMode() const { return simulatedMode_; }
    void SetSimulatedMode(bool simulated) { simulatedMode_ = simulated; }

private:
    void VerifyReferenceTogameManager();
    platform::AdNetwork& network() const;
    void Log(const std::string& line);
    void Reply(bool rewardGiven);
    float Now() const;

    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const platform::AdNetwork::Placement& placement);
    void RewardedVideoAdShowFailedEvent(const platform::AdNetwork::Error& error);

    bool simulatedMode_ = false;
    platform::AdNetwork* subscribedNetwork_ = nullptr;
    platform::Event<>::Token openedToken_ = 0;
    platform::Event<>::Token closedToken_ = 0;
    platform::Event<bool>::Token availabilityToken_ = 0;
    platform::Event<>::Token startedToken_ = 0;
    platform::Event<>::Token endedToken_ = 0;
    platform::Event<const platform::AdNetwork::Placement&>::Token rewardedToken_ = 0;
    platform::Event<const platform::AdNetwork::Error&>::Token showFailedToken_ = 0;
};

}  // namespace ballroute
