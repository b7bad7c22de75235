// The game's side of the end-sequence chute: after the win of a level chosen for it, the level is
// cleared away and the chute slides in; gravity then runs along the chute and the camera looks
// down it. The first touch opens the door, the finger slides the bucket, and sleeping balls are
// woken every few seconds. Catches and misses are counted until every ball is accounted for (or
// the player fast-forwards), and each coin the chute pays flies to the counter and is stored as
// it lands. Then the win panel of the normal win follows.
#pragma once

#include <glm/vec3.hpp>

#include "flow/game_concern.h"
#include "platform/core/handle.h"
#include "platform/resources/field_range.h"

namespace platform {
class GameObject;
class Image;
class RectTransform;
}  // namespace platform

namespace ballroute {

class EndSequenceChuteController;

class EndSequence final : public GameConcern {
public:
    using GameConcern::GameConcern;

    // A hint showing a sliding finger, until the first touch.
    platform::Ref<platform::GameObject> endSequenceFingerSlide;
    platform::Ref<platform::Image> fastForwardButton;
    float delayBeforeShowingFastForwardButton = 5.0f;
    // Put on the coin counter as the target of the coins' flight; a sibling of the coins.
    platform::Ref<platform::RectTransform> endSequenceCoinImageUtil;
    // Seconds of game time between two wake-ups of the balls.
    float rigidbodyWakeFrequency = 3.0f;

    // Run-time state, not content.
    int endSequenceActiveBallCount = 0;
    int endSequenceCapturedBallCount = 0;
    int endSequenceUncapturedBallCount = 0;
    bool endSequenceComplete = false;
    bool endSequenceModeActive = false;
    bool endSequenceBallsReleased = false;
    // Pointer x in screen pixels and bucket world x at the last press.
    float endSequenceTouchStartPosX = 0.0f;
    float endSequenceTouchStartBucketPositionX = 0.0f;
    bool fastFowardButtonIsActive = false;
    double timeToShowFastFowardButton = 0.0;
    double nextRigidbodyWakeTime = 0.0;

    template <class V>
    void fields(V& v) {
        v("endSequenceFingerSlide", endSequenceFingerSlide);
        v("fastForwardButton", fastForwardButton);
        v("delayBeforeShowingFastForwardButton", delayBeforeShowingFastForwardButton, platform::Range(0.0f, 3600.0f));
        v("endSequenceCoinImageUtil", endSequenceCoinImageUtil);
        v("rigidbodyWakeFrequency", rigidbodyWakeFrequency, platform::Range(0.01f, 3600.0f));
    }

    // The scene's chute, or null.
    EndSequenceChuteController* Chute() const;

    // The win's first steps on a chute level: the balls shrink and stop, the parts fly out, and a
    // second later the chute slides in.
    void BeginEndSequence();
    // The reports of the chute and its triggers.
    void OnEndSequenceShootInActivePosition();
    void OnEndSequenceBallCaptured();
    void OnEndSequenceBallFellThrough();
    void OnEndSequenceRewardCoinForBallsCaptured(const glm::vec3& coinStartPosition);
    // Ends the end sequence into the win panel; once.
    void OnEndSequenceComplete();
    void OnFastFowardButtonPressed();
    // Every frame while the end sequence is on: the fast-forward button, the door, the bucket and
    // the wake-up.
    void Update();
    // At every level start: the end sequence is idle, and play's gravity and floor are back.
    void Reset();

private:
    void ShowChute();
    void SetEndSequenceModeToActive();
    void UpdateEndSequenceProgress();
    void EndSequenceCoinImageMoveComplete(platform::Image& coin);
    void DragBucket(EndSequenceChuteController& chute);
    void WakeBalls();

    // The scene's floor plane is hidden while the chute, which lies below it, is on.
    bool floorHidden_ = false;
    // A finger already down when the sequence began has no start to measure from: the bucket
    // waits for a press of its own, or it would leap by the whole distance from a stale start.
    bool pressedThisSequence_ = false;
};

}  // namespace ballroute
