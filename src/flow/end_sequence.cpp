// The chain: the win's step 1 (balls shrink, parts out) → 1 s → the chute slides in (1 s) → in
// place: gravity along the chute, balls free, camera down the chute (2 s) → 1 s → mode active:
// the finger hint until the first touch opens the door; catches and misses until every ball is
// counted, or fast-forward → the win panel in its normal form.
#include "flow/end_sequence.h"

#include <algorithm>
#include <cstddef>

#include "endsequence/end_sequence_chute_controller.h"
#include "elements/escape_trigger_controller.h"
#include "flow/game_manager.h"
#include "flow/interface_visibility.h"
#include "flow/stored_progress.h"
#include "level/level_controller.h"
#include "platform/canvas/canvas_tweens.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/settings_store.h"
#include "platform/tween/tween_scheduler.h"

namespace ballroute {
namespace {

constexpr float kBallShrink = 0.85f;
constexpr float kBallShrinkSeconds = 2.0f;
constexpr float kPartsOutSeconds = 1.0f;
// As long as kPartsOutSeconds, and both run from BeginEndSequence: change them together, or the
// chute no longer enters as the parts finish leaving.
constexpr float kChuteDelay = 1.0f;
constexpr float kCameraSeconds = 2.0f;
constexpr glm::vec3 kCameraDownAngles{90.0f, 0.0f, 0.0f};
constexpr float kCameraHeight = 26.0f;
constexpr float kCameraBack = -14.0f;
// Counted from the chute's arrival, not from the end of the camera's move. At normal speed the
// mode turns active with about a second of the two-second camera move still to go.
constexpr float kModeActiveDelay = 1.0f;
constexpr float kCoinFlightSeconds = 1.0f;
constexpr float kFlownCoinScale = 0.5f;

platform::Rigidbody* BodyOf(const platform::GameObject& ball) { return ball.GetComponent<platform::Rigidbody>(); }

}  // namespace

// Looked up afresh on each call. Null when the scene names no chute or the object lacks the
// controller, so callers test the result.
EndSequenceChuteController* EndSequence::Chute() const {
    return game_.endSequenceChute ? game_.endSequenceChute->GetComponent<EndSequenceChuteController>() : nullptr;
}

void EndSequence::BeginEndSequence() {
    // With every ball caught before the win there is nothing to roll down the chute, and the
    // stage could only be left through fast-forward: the win goes straight to the panel.
    const auto& balls = game_.pools.ballPool;
    if (std::none_of(balls.begin(), balls.end(), [](const auto& ball) { return ball && ball->activeSelf(); })) {
        OnEndSequenceComplete();
        return;
    }
    auto& tweens = engine().system<platform::TweenScheduler>();
    float scale = 0.0f;
    for (const auto& ball : game_.pools.ballPool) {
        if (!ball || !ball->activeSelf()) continue;
        // Zero means not yet set. The first active ball fixes one target for all, so balls of
        // different sizes end up equal: a scale of 0.4 gives 0.34.
        if (scale == 0.0f) scale = ball->transform().localScale().x * kBallShrink;
        // A kinematic body ignores gravity, which holds the ball still until
        // OnEndSequenceShootInActivePosition frees it.
        if (platform::Rigidbody* body = BodyOf(*ball)) body->SetIsKinematic(true);
        tweens.Scale(ball->transform(), scale, kBallShrinkSeconds);
    }
    LevelController* level = game_.currentLevel.get();
    if (!level) return;
    if (level->escapeTriggers) level->escapeTriggers->gameObject().SetActive(false);
    level->AnimatePartsOutOfScene(kPartsOutSeconds);
    // Tied to the level: a level that goes before it runs takes the chute's entrance with it.
    tweens.DelayedCall(kChuteDelay, [this] { ShowChute(); }).SetUnscaled().SetTarget(*level);
}

void EndSequence::ShowChute() {
    EndSequenceChuteController* chute = Chute();
    if (!chute || !game_.currentLevel) {
        // A scene without a chute goes on to the panel rather than wait for it.
        OnEndSequenceComplete();
        return;
    }
    SetShown(game_.endSequenceChute, true);
    // The chute is fitted to the level before it starts to move. The sequence goes on when
    // OnEndSequenceShootInActivePosition is called.
    chute->PrepareForLevel(*game_.currentLevel);
    chute->SetToActivePosition();
}

void EndSequence::OnEndSequenceShootInActivePosition() {
    // Gravity turns before the loop frees the balls, so their first motion already follows the
    // chute.
    engine().system<platform::PhysicsWorld>().SetGravity(game_.endSequenceGravity);
    // Counts the balls still active at this moment. This is the total that catches and misses must
    // reach together for the sequence to end by itself.
    endSequenceActiveBallCount = 0;
    for (const auto& ball : game_.pools.ballPool) {
        if (!ball || !ball->activeSelf()) continue;
        endSequenceActiveBallCount += 1;
        if (platform::Rigidbody* body = BodyOf(*ball)) body->SetIsKinematic(false);
    }
    // The chute lies below the play floor, which would hide it from the camera above.
    if (game_.floor && game_.floor->gameObject().activeSelf()) {
        game_.floor->gameObject().SetActive(false);
        // Noted only when the floor was on, so Reset does not switch on a floor that was already
        // hidden for another reason.
        floorHidden_ = true;
    }
    game_.ShowSplats(false, 0, glm::vec4(0.0f));

    auto& tweens = engine().system<platform::TweenScheduler>();
    EndSequenceChuteController* chute = Chute();
    // The base travels to the chute's camera position while the camera itself turns to look
    // straight down and takes its own local offset. All three moves share one length and ease, so
    // they read as a single motion.
    if (game_.camBaseTransform && chute && chute->cameraPosition)
        tweens.Move(*game_.camBaseTransform, chute->cameraPosition->position(), kCameraSeconds)
            .SetEase(platform::Ease::InOutQuad);
    if (game_.cam) {
        platform::Transform& camera = game_.cam->transform();
        tweens.Rotate(camera, kCameraDownAngles, kCameraSeconds).SetEase(platform::Ease::InOutQuad);
        tweens.LocalMove(camera, {camera.position().x, kCameraHeight, kCameraBack}, kCameraSeconds)
            .SetEase(platform::Ease::InOutQuad);
    }
    // Unscaled, so a changed time scale does not delay it. The tie to the level keeps a pending
    // call from switching the mode on after that level has gone.
    platform::TweenHandle active =
        tweens.DelayedCall(kModeActiveDelay, [this] { SetEndSequenceModeToActive(); }).SetUnscaled();
    if (game_.currentLevel) active.SetTarget(*game_.currentLevel);
}

void EndSequence::SetEndSequenceModeToActive() {
    SetShown(fastForwardButton, false);
    fastFowardButtonIsActive = false;
    endSequenceModeActive = true;
    // Scene time, so the wait stands still while the clock is stopped. Active at 40 s with a delay
    // of 5 s, the button appears on the first frame after 45 s.
    timeToShowFastFowardButton = engine().clock().time() + delayBeforeShowingFastForwardButton;
    SetShown(endSequenceFingerSlide, true);
}

void EndSequence::Update() {
    if (!endSequenceModeActive) return;
    const double now = engine().clock().time();
    if (!fastFowardButtonIsActive && now > timeToShowFastFowardButton) {
        SetShown(fastForwardButton, true);
        fastFowardButtonIsActive = true;
    }
    if (EndSequenceChuteController* chute = Chute()) DragBucket(*chute);
    // The deadline starts at 0, so the first active frame normally wakes the balls at once. With a
    // frequency of 3, a wake-up at 50 s is followed by one on the first frame after 53 s.
    if (nextRigidbodyWakeTime < now) {
        nextRigidbodyWakeTime = now + rigidbodyWakeFrequency;
        WakeBalls();
    }
}

// A press stores where the finger and the bucket were; later frames work out a target from that
// pair and move the bucket part of the way there. Only x changes.
void EndSequence::DragBucket(EndSequenceChuteController& chute) {
    auto* input = engine().FindSystem<platform::Input>();
    if (!input || !chute.bucket) return;
    platform::Transform& bucket = *chute.bucket;
    const glm::vec3 at = bucket.position();
    // The first press does two jobs: it opens the door and starts the drag. Later presses only
    // take a new start, so the bucket does not jump to the finger.
    auto press = [&](float pointerX) {
        if (!endSequenceBallsReleased) {
            endSequenceBallsReleased = true;
            chute.OpenChuteDoor();
            SetShown(endSequenceFingerSlide, false);
        }
        endSequenceTouchStartPosX = pointerX;
        endSequenceTouchStartBucketPositionX = at.x;
        pressedThisSequence_ = true;
    };
    // The finger's travel in pixels, scaled by the frame's length, as world x.
    const float dt = engine().clock().deltaTime();
    // With a frame of 1/60 s, a finger that went from 300 to 420 pixels puts the target 2 units to
    // the right of the bucket's place at the press.
    auto target = [&](float pointerX) {
        return endSequenceTouchStartBucketPositionX - dt * (endSequenceTouchStartPosX - pointerX);
    };
    const float minX = chute.BucketMinX();
    // std::clamp is undefined when the low bound exceeds the high one. Should the chute report
    // them crossed, the bucket is held at minX.
    const float maxX = std::max(minX, chute.BucketMaxX());
    float x = at.x;
    if (input->touchSupported()) {
        if (input->touchCount() == 0) return;
        // Only the first touch steers. Its opening frame just records the start, and a finger that
        // rests without moving leaves the bucket where it is.
        const platform::Touch& touch = input->touches()[0];
        if (touch.phase == platform::TouchPhase::Began) press(touch.position.x);
        else if (touch.phase == platform::TouchPhase::Moved && pressedThisSequence_)
            x = std::clamp(glm::mix(at.x, target(touch.position.x), chute.bucketPositionLerp), minX, maxX);
    } else {
        if (input->pointerDown()) press(input->pointerPosition().x);
        // A held pointer moves the bucket every frame, even at rest. The limit applies to the
        // target here but to the blended result for touch: from 0 towards 6 with a limit of 2 and
        // a blend of 0.5, the pointer gives 1 and touch gives 2.
        if (input->pointerHeld() && pressedThisSequence_)
            x = glm::mix(at.x, std::clamp(target(input->pointerPosition().x), minX, maxX), chute.bucketPositionLerp);
    }
    if (x != at.x) bucket.SetPosition({x, at.y, at.z});
}

// The physics leaves a sleeping body where it is. A ball stuck that way would be neither caught
// nor missed, and the count would never reach its total.
void EndSequence::WakeBalls() {
    for (const auto& ball : game_.pools.ballPool) {
        if (!ball || !ball->activeSelf()) continue;
        if (platform::Rigidbody* body = BodyOf(*ball)) body->WakeUp();
    }
}

void EndSequence::OnEndSequenceBallCaptured() {
    if (endSequenceComplete) return;
    endSequenceCapturedBallCount += 1;
    // May end the sequence when this was the last ball. The sound and haptic still follow, since
    // the completion test is made only on entry.
    UpdateEndSequenceProgress();
    game_.PlaySound(SoundType::BallInHole);
    game_.DoHaptic(platform::HapticKind::SoftImpact);
}

void EndSequence::OnEndSequenceBallFellThrough() {
    if (endSequenceComplete) return;
    endSequenceUncapturedBallCount += 1;
    UpdateEndSequenceProgress();
}

void EndSequence::UpdateEndSequenceProgress() {
    if (endSequenceComplete) return;
    if (EndSequenceChuteController* chute = Chute()) chute->SetBucketValue(endSequenceCapturedBallCount);
    // Of 10 balls, 7 caught and 3 missed end the sequence. At-least rather than equal, so a
    // surplus report cannot step over the end.
    if (endSequenceCapturedBallCount + endSequenceUncapturedBallCount >= endSequenceActiveBallCount)
        OnEndSequenceComplete();
}

void EndSequence::OnEndSequenceRewardCoinForBallsCaptured(const glm::vec3& coinStartPosition) {
    auto& coins = game_.pools.endSequenceCoinImages;
    if (coins.empty()) return;
    // The images are used in rotation. A negative index or one past the end, as after the pool has
    // shrunk, starts again at 0.
    std::size_t index = static_cast<std::size_t>(std::max(game_.pools.currentEndSequenceCoinImageIndex, 0));
    if (index >= coins.size()) index = 0;
    // Advanced before the image is checked, so an unusable entry is passed over by the next call
    // instead of blocking the rotation. With 10 images, 9 is followed by 0.
    game_.pools.currentEndSequenceCoinImageIndex = index + 1 >= coins.size() ? 0 : static_cast<int>(index) + 1;
    platform::Image* coin = coins[index].get();
    auto* rect = coin ? coin->gameObject().GetComponent<platform::RectTransform>() : nullptr;
    if (!rect) return;

    // Placed on the counter anew for every coin, so the flight ends at the counter's present
    // position. Being a sibling of the coins, its anchored position below can serve directly as
    // their target.
    if (endSequenceCoinImageUtil && game_.coins.coinCountImage)
        endSequenceCoinImageUtil->transform().SetPosition(game_.coins.coinCountImage->transform().position());
    auto& tweens = engine().system<platform::TweenScheduler>();
    // An image that comes round again may still carry tweens of its earlier flight, which would
    // pull against the new ones.
    tweens.KillTweensOf(coin->transform());
    coin->gameObject().SetActive(true);
    // The previous flight left the image at half size.
    coin->transform().SetLocalScale(glm::vec3(1.0f));
    if (game_.cam) {
        const glm::vec3 screen = game_.cam->WorldToScreenPoint(coinStartPosition);
        rect->SetAnchoredPosition(rect->ScreenToAnchoredPosition({screen.x, screen.y}));
    }
    const glm::vec2 target = endSequenceCoinImageUtil ? endSequenceCoinImageUtil->anchoredPosition() : glm::vec2(0.0f);
    platform::AnchorMove(tweens, *rect, target, kCoinFlightSeconds)
        .SetEase(platform::Ease::InQuad)
        .SetUnscaled()
        .OnComplete([this, coin] { EndSequenceCoinImageMoveComplete(*coin); });
    // Same length, ease and unscaled time as the move, so the coin reaches half size just as it
    // lands.
    tweens.Scale(coin->transform(), kFlownCoinScale, kCoinFlightSeconds).SetEase(platform::Ease::InQuad).SetUnscaled();
}

void EndSequence::EndSequenceCoinImageMoveComplete(platform::Image& coin) {
    coin.gameObject().SetActive(false);
    game_.PlaySound(SoundType::CoinCollected);
    game_.DoHaptic(platform::HapticKind::Selection);
    // Must come before the write, which reads the counter. With 120 shown and 50 of the win's
    // coins still to show, the counter goes to 121 and 171 is stored.
    game_.coins.SetCoinCount(game_.coins.currentCoinCount + 1);
    // Stored as it lands, on top of the win's coins that the counter has yet to show: a coin
    // earned is never lost to a kill before the next level.
    if (!game_.enableTestMode)
        stored::Write(settings(), stored::kCoinCount, game_.coins.currentCoinCount + game_.win.winCoinsToShow);
    game_.coins.PulseCoinCountImage();
}

void EndSequence::OnEndSequenceComplete() {
    if (endSequenceComplete) return;
    // Set before the calls into the win, so the last ball, the fast-forward button and a missing
    // chute can end the sequence only once between two resets.
    endSequenceComplete = true;
    SetShown(endSequenceFingerSlide, false);
    game_.win.ShowSuccessControls();
    game_.win.DoLevelEndAnimationStep(1, true);
    // Stops Update, and with it the bucket, the button's timer and the wake-ups.
    endSequenceModeActive = false;
}

void EndSequence::OnFastFowardButtonPressed() {
    game_.PlaySound(SoundType::UiButtonPressed);
    SetShown(fastForwardButton, false);
    // Balls still on the chute stay uncounted: reports that arrive after this are ignored.
    OnEndSequenceComplete();
}

void EndSequence::Reset() {
    fastFowardButtonIsActive = false;
    SetShown(fastForwardButton, false);
    endSequenceActiveBallCount = 0;
    endSequenceCapturedBallCount = 0;
    endSequenceUncapturedBallCount = 0;
    endSequenceComplete = false;
    endSequenceModeActive = false;
    endSequenceBallsReleased = false;
    SetShown(endSequenceFingerSlide, false);
    if (floorHidden_ && game_.floor) game_.floor->gameObject().SetActive(true);
    floorHidden_ = false;
    // A finger still down from an earlier sequence has to press again before it can move the
    // bucket.
    pressedThisSequence_ = false;
}

}  // namespace ballroute
