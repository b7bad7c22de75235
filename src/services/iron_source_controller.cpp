/*
 * Settles when a rewarded video counts as paid and passes the verdict to the game manager. Start
 * subscribes the handlers; showRewardedVideo zeroes two timestamps, and the reward and close
 * events stamp them, so zero means "not yet". A close that finds a reward stamp replies at once;
 * otherwise it arms a timer that Update polls until the reward comes or the wait runs out. The
 * handlers look up the game manager first, because Log and Reply do nothing without it.
 */
#include "services/iron_source_controller.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/tween/tween_scheduler.h"
#include "services/reward_video_host.h"
#include "shared/find_game_host.h"

namespace ballroute {
namespace {

constexpr float kSimulatedVideoSeconds = 1.0f;

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

// The first copy claims the class-wide flag and survives scene loads. A later copy asks for its
// own destruction and returns before it looks for the game manager; Start then leaves early too,
// so it never subscribes.
void IronSourceController::Awake() {
    if (created) {
        engine().scene().Destroy(gameObject());
        return;
    }
    // Only a whole root outlives a scene load: stand alone first, or the scene's root would be kept.
    transform().SetParent(nullptr);
    engine().scene().KeepAcrossLoads(gameObject());
    created = true;
    VerifyReferenceTogameManager();
}

void IronSourceController::Start() {
    if (gameObject().destroyRequested()) return;  // a second copy on its way out
    platform::AdNetwork& sdk = network();
    sdk.ShouldTrackNetworkState(true);
    // OnDestroy unsubscribes from this very object without a new lookup, and a non-null value
    // tells it that there are subscriptions to undo.
    subscribedNetwork_ = &sdk;
    openedToken_ = sdk.rewardedVideoOpened.Subscribe([this] { RewardedVideoAdOpenedEvent(); });
    closedToken_ = sdk.rewardedVideoClosed.Subscribe([this] { RewardedVideoAdClosedEvent(); });
    availabilityToken_ = sdk.rewardedVideoAvailabilityChanged.Subscribe(
        [this](bool available) { RewardedVideoAvailabilityChangedEvent(available); });
    startedToken_ = sdk.rewardedVideoStarted.Subscribe([this] { RewardedVideoAdStartedEvent(); });
    endedToken_ = sdk.rewardedVideoEnded.Subscribe([this] { RewardedVideoAdEndedEvent(); });
    rewardedToken_ = sdk.rewardedVideoRewarded.Subscribe(
        [this](const platform::AdNetwork::Placement& placement) { RewardedVideoAdRewardedEvent(placement); });
    showFailedToken_ = sdk.rewardedVideoShowFailed.Subscribe(
        [this](const platform::AdNetwork::Error& error) { RewardedVideoAdShowFailedEvent(error); });
}

// The handlers capture this, so they must be removed before the component goes. A copy that left
// Start early has no network stored and nothing to undo.
void IronSourceController::OnDestroy() {
    if (!subscribedNetwork_) return;
    subscribedNetwork_->rewardedVideoOpened.Unsubscribe(openedToken_);
    subscribedNetwork_->rewardedVideoClosed.Unsubscribe(closedToken_);
    subscribedNetwork_->rewardedVideoAvailabilityChanged.Unsubscribe(availabilityToken_);
    subscribedNetwork_->rewardedVideoStarted.Unsubscribe(startedToken_);
    subscribedNetwork_->rewardedVideoEnded.Unsubscribe(endedToken_);
    subscribedNetwork_->rewardedVideoRewarded.Unsubscribe(rewardedToken_);
    subscribedNetwork_->rewardedVideoShowFailed.Unsubscribe(showFailedToken_);
    subscribedNetwork_ = nullptr;
}

// The late-reward timer.
void IronSourceController::Update() {
    // Armed only by a close that found no reward stamp. A reward during playback therefore waits
    // for the close and is never answered from here.
    if (!enableRvTimedResponse) return;
    VerifyReferenceTogameManager();
    // The reward came after the close but before the wait ran out: closed at 40.0 and rewarded at
    // 40.6 pays on the next update.
    if (rvAdRewardedTime > 0.0f && rvAdClosedTime > 0.0f) {
        Log("gameManager.RewardVideoFinalResponseEvent() called from update timer... value: true");
        // The flag drops before the reply, so the next frame cannot answer the same video again.
        enableRvTimedResponse = false;
        // Still no reward. With the default wait of 1 second, a close at 40.0 is answered by the
        // first update after 41.0.
        Reply(true);
    } else if (rvAdClosedTime > 0.0f && rvAdClosedTime < Now() - timeToAllowForRewardResponse) {
        const bool rewarded = rvAdRewardedTime != 0.0f;
        Log(std::string("gameManager.RewardVideoFinalResponseEvent() called from update timer... value: ") +
            TrueFalse(rewarded));
        enableRvTimedResponse = false;
        Reply(rewarded);
    }
}

// Searches the scene only while the reference is empty. When the scene has no game manager it
// stays empty, and the next call tries again.
void IronSourceController::VerifyReferenceTogameManager() {
    if (gameManager) return;
    gameManager = FindGameHost<RewardVideoHost>(engine().scene());
}

platform::AdNetwork& IronSourceController::network() const { return engine().system<platform::AdNetwork>(); }

// Without a game manager the line is dropped, so callers need no check of their own.
void IronSourceController::Log(const std::string& line) {
    if (RewardVideoHost* manager = gameManager.get()) manager->WriteToDebugText(line);
}

// With no game manager the verdict is dropped, not kept for later.
void IronSourceController::Reply(bool rewardGiven) {
    if (RewardVideoHost* manager = gameManager.get()) manager->RewardVideoFinalResponseEvent(rewardGiven);
}

// Both stamps and the timeout use this one clock. It is real time, so the wait still runs out
// while the game's own clock is stopped.
float IronSourceController::Now() const { return static_cast<float>(engine().clock().realtimeSinceStartup()); }

// The logged value is the network's own answer in either mode; in simulated mode the returned
// value is the testing field instead.
bool IronSourceController::isRewardedVideoAvailable() {
    VerifyReferenceTogameManager();
    Log(std::string("isRewardedVideoAvailable called... value: ") + TrueFalse(network().IsRewardedVideoAvailable()));
    if (simulatedMode_) return returnRVsAvailableForTesting;
    return network().IsRewardedVideoAvailable();
}

void IronSourceController::showRewardedVideo(const std::string& placement) {
    VerifyReferenceTogameManager();
    Log("showRewardedVideo called...");
    if (simulatedMode_) {
        // Unscaled time lets the simulated video end even while the game's clock is stopped.
        engine()
            .system<platform::TweenScheduler>()
            .DelayedCall(kSimulatedVideoSeconds,
                         [this] {
                             // The first path goes through the real close handler: with no reward
                             // stamped it arms the timer, and Update replies false after the wait.
                             // The second path replies at once with the testing field.
                             if (testAdClosedCondition) {
                                 RewardedVideoAdClosedEvent();
                             } else {
                                 VerifyReferenceTogameManager();
                                 Reply(returnTrueForTestingRVs);
                             }
                         })
            .SetUnscaled()
            .SetTarget(*this);
        return;
    }
    // Stamps of the previous video must go before the new one is shown; a leftover reward stamp
    // would make the next close pay. Clearing them ahead of the call also keeps any event raised
    // during it.
    rvAdClosedTime = 0.0f;
    rvAdRewardedTime = 0.0f;
    network().ShowRewardedVideo(placement);
}

void IronSourceController::onApplicationPause(bool isPaused) {
    VerifyReferenceTogameManager();
    Log(std::string("onApplicationPause fired... value: ") + TrueFalse(isPaused));
    network().OnApplicationPause(isPaused);
}

void IronSourceController::Init(const std::string& appKey) {
    VerifyReferenceTogameManager();
    network().Init(appKey);
}

// Opened, started and ended events are only logged; the reply depends on the reward, the close and
// a failed show.
void IronSourceController::RewardedVideoAdOpenedEvent() {
    VerifyReferenceTogameManager();
    Log("RewardedVideoAdOpenedEvent fired...");
}

void IronSourceController::RewardedVideoAdStartedEvent() {
    VerifyReferenceTogameManager();
    Log("RewardedVideoAdStartedEvent fired...");
}

void IronSourceController::RewardedVideoAdEndedEvent() {
    VerifyReferenceTogameManager();
    Log("RewardedVideoAdEndedEvent fired...");
}

void IronSourceController::RewardedVideoAvailabilityChangedEvent(bool available) {
    VerifyReferenceTogameManager();
    Log(std::string("RewardedVideoAvailabilityChangedEvent fired... value: ") + TrueFalse(available));
    if (RewardVideoHost* manager = gameManager.get()) manager->RewardVideoLoaded(available);
}

// Stamps the time and leaves the reply to others: the close handler when the reward comes first,
// Update when the close did.
void IronSourceController::RewardedVideoAdRewardedEvent(const platform::AdNetwork::Placement& placement) {
    VerifyReferenceTogameManager();
    Log("RewardedVideoAdRewardedEvent fired... placement: " + placement.placementName);
    rvAdRewardedTime = Now();
}

void IronSourceController::RewardedVideoAdShowFailedEvent(const platform::AdNetwork::Error& error) {
    VerifyReferenceTogameManager();
    Log("RewardedVideoAdShowFailedEvent fired... Error code: " + std::to_string(error.code) +
        " / Error Description: " + error.description);
    // No close will follow, and the game has stopped its clock and hidden its buttons waiting for
    // the reply: answer "not rewarded" now so that it carries on.
    Log("no close will follow, calling RewardVideoFinalResponseEvent... value: False");
    Reply(false);
}

void IronSourceController::RewardedVideoAdClosedEvent() {
    VerifyReferenceTogameManager();
    Log("RewardedVideoAdClosedEvent fired...");
    // Stamped before the branch because Update measures the wait from this time and treats 0 as
    // not closed.
    rvAdClosedTime = Now();
    if (rvAdRewardedTime != 0.0f) {
        Log("rvAdRewardedTime != 0, calling RewardVideoFinalResponseEvent...");
        Reply(true);
    } else {
        Log("rvAdRewardedTime = 0, enabling enableRvTimedResponse...");
        enableRvTimedResponse = true;
    }
}

}  // namespace ballroute
