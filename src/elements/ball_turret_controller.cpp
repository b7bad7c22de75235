/*
 * A turret supplies the level's balls in one of two ways, chosen by its mode. A ScaleUp turret
 * rises, places its share of balls in a ring, sinks again and then reports to the level, as a
 * chain of delayed calls and tweens in real time. A Shooter is armed by Deploy and fires from
 * Update until its share is spent. Cloning for ball adders also runs from Update, with
 * nextBallData holding its state between frames. InitTurret must come first, since the other steps
 * use level, and SetUpShooter must set the share before a shooter fires.
 */
#include "elements/ball_turret_controller.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "level/level_controller.h"
#include "level/movable_part_mesh_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/haptics/haptic_kind.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tween_scheduler.h"

namespace ballroute {
namespace {

constexpr float kBlockingRayLength = 0.5f;
constexpr const char* kBallColorProperty = "_BaseColor";
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// The pool's next ball, or null when the pool is empty or the ball is not a ball.
BallController* NextBall(LevelHost& manager) {
    platform::GameObject* ball = manager.GetNextBallFromPool();
    return ball ? ball->GetComponent<BallController>() : nullptr;
}

// A ball in the player's ball skin keeps the skin's own look.
void ColorBall(BallController& ball, const glm::vec4& color) {
    if (!ball.mesh) return;
    platform::Material& material = ball.mesh->material();
    // A ball without a game manager counts as unskinned and takes the colour; the render queue
    // below is set in both cases.
    if (!ball.gameManager || !ball.gameManager->IsBallUsingSkin()) material.SetColor(kBallColorProperty, color);
    material.renderQueue = platform::Material::kQueueBeforeGeometry;
}

}  // namespace

// Only a ScaleUp turret uses the two times: the first spreads out the starts of its balls, the
// second is how long each ball grows. A Shooter just gets its part skin or, failing that, the
// level's part colour.
void BallTurretController::InitTurret(LevelController& owner, float scaleUpDelay, float scaleUpTime) {
    level = &owner;
    if (mode == TurretMode::ScaleUp) {
        if (innerAssembly && innerLoweredPosition) innerAssembly->SetPosition(innerLoweredPosition->position());
        scaleUpDelaySeconds = scaleUpDelay;
        scaleUpDuration = scaleUpTime;
        for (const auto& gun : guns)
            if (gun) gun->gameObject().SetActive(false);
    } else {
        for (const auto& renderer : colorMeshes)
            if (renderer && !owner.ApplyPartSkin(*renderer))
                renderer->material().SetColor(kBallColorProperty, owner.colorScheme.partsColor);
    }
}

void BallTurretController::SetUpShooter() {
    const int shooters = level->GetNumberOfShooters();
    // The division rounds down, so 10 balls over 3 shooters give 3 each. The share is fixed here
    // and does not follow later changes of the level's ball count.
    shooterBallCount = shooters > 0 ? level->ballCount / shooters : 0;
    shooterBallColor = level->GetShooterBallColor(*this);
    // Room for the whole share is taken now, so that firing it need not grow the list during play;
    // clones may still go past it.
    ballsOwnedByTurret.reserve(static_cast<std::size_t>(std::max(shooterBallCount, 0)));
}

void BallTurretController::Deploy(float delay) {
    platform::TweenScheduler& tweens = engine().system<platform::TweenScheduler>();
    if (mode == TurretMode::Shooter) {
        tweens.DelayedCall(delay, [this] {
                  // Clock and due time both restart at 0, so the next Update fires the first shot
                  // without waiting an interval.
                  firingEnabled = true;
                  shotClock_ = 0.0;
                  nextShotTime = 0.0f;
              })
            .SetUnscaled()
            .SetTarget(*this);
        return;
    }
    if (innerAssembly && innerLoweredPosition) innerAssembly->SetPosition(innerLoweredPosition->position());
    for (const auto& gun : guns) {
        if (!gun) continue;
        gun->gameObject().SetActive(true);
        const glm::vec3 scale = gun->localScale();
        // The guns start flat in y and keep their width and depth, ready for DeployStep1 to grow
        // them.
        gun->SetLocalScale({scale.x, 0.0f, scale.z});
    }
    tweens.DelayedCall(delay, [this] { DeployStep0(); }).SetUnscaled().SetTarget(*this);
}

void BallTurretController::DeployStep0() {
    // Without both the assembly and its raised mark there is nothing to move, and the chain goes
    // straight on.
    if (!innerAssembly || !innerDeployedPosition) {
        DeployStep1();
        return;
    }
    engine()
        .system<platform::TweenScheduler>()
        .MoveY(*innerAssembly, innerDeployedPosition->position().y, innerAssemblyRiseDuration)
        .SetEase(innerAssemblyRiseEase)
        .SetUnscaled()
        .OnComplete([this] { DeployStep1(); });
}

void BallTurretController::DeployStep1() {
    platform::TweenScheduler& tweens = engine().system<platform::TweenScheduler>();
    for (const auto& gun : guns) {
        if (!gun) continue;
        const glm::vec3 scale = gun->localScale();
        // Guns end at a y scale of 1, whatever height they had before Deploy flattened them.
        tweens.Scale(*gun, {scale.x, 1.0f, scale.z}, gunScaleDuration)
            .SetEase(gunScaleEase)
            .SetDelay(gunScalePredelay)
            .SetUnscaled();
    }
    // Paced by the first gun's growth without its pre-delay; scheduled even without guns, so that
    // a turret with none still releases its balls.
    tweens.DelayedCall(gunScaleDuration, [this] { DeployStep2(); }).SetUnscaled().SetTarget(*this);
}

// This is a second wait of the same length: with a gunScaleDuration of 0.3, the balls come 0.6 s
// after DeployStep1.
void BallTurretController::DeployStep2() {
    engine()
        .system<platform::TweenScheduler>()
        .DelayedCall(gunScaleDuration, [this] { DeployAndScaleBalls(); })
        .SetUnscaled()
        .SetTarget(*this);
}

void BallTurretController::DeployAndScaleBalls() {
    // Both are required, since the call that leads on to the level's OnTurretComplete is scheduled
    // at the end of this method.
    if (!scaleRotator || !scaleEndPoint) return;
    LevelHost* manager = level->gameManager.get();
    platform::TweenScheduler& tweens = engine().system<platform::TweenScheduler>();
    const int turretCount = static_cast<int>(level->turrets.size());
    // The share here is over all the level's turrets, where SetUpShooter divides by the shooters
    // alone.
    const int count = turretCount > 0 ? level->ballCount / turretCount : 0;
    const glm::vec4 color = level->GetNextBallColor();
    manager->PlaySound(SoundType::BallsScaleUp);
    // Ball i starts growing after i/count of scaleUpDelaySeconds: with 1 s and 4 balls, at 0,
    // 0.25, 0.5 and 0.75 s.
    for (int i = 0; i < count; ++i) {
        if (BallController* ball = NextBall(*manager)) {
            ColorBall(*ball, color);
            platform::Transform& t = ball->transform();
            // A pooled ball may still have a tween from earlier use, which would disturb its new
            // growth.
            tweens.KillTweensOf(t);
            t.SetPositionAndRotation(scaleEndPoint->position(), level->runRandom.Rotation());
            t.SetLocalScale(glm::vec3(startingScale));
            // Kinematic, the ball stays where it was put until its own growth starts and OnStart
            // releases it.
            if (ball->rb) ball->rb->SetIsKinematic(true);
            // One reference in the closure: a turret places hundreds of balls in one frame, and a
            // larger closure would cost a heap allocation each.
            tweens.Scale(t, level->ballScale, scaleUpDuration)
                .SetEase(scaleUpEase)
                .SetDelay(scaleUpDelaySeconds / static_cast<float>(count) * static_cast<float>(i))
                .SetUnscaled()
                .OnStart([placed = platform::Ref<BallController>(ball)] {
                    if (!placed) return;
                    if (placed->rb) placed->rb->SetIsKinematic(false);
                    if (placed->gameManager) placed->gameManager->DoHaptic(platform::HapticKind::Selection);
                });
            manager->AddToBallsFiredThisLevelCount();
        }
        // The rotator turns even when the pool gave no ball, so the spacing stays regular: 4 balls
        // mean 90 degrees a step, and the loop ends at the angle it began with.
        scaleRotator->Rotate(kUp, 360.0f / static_cast<float>(count), platform::Space::Self);
    }
    // By this time the last ball's start delay has passed, though it may still be growing.
    tweens.DelayedCall(scaleUpDelaySeconds, [this] { UndeployStep0(); }).SetUnscaled().SetTarget(*this);
}

void BallTurretController::UndeployStep0() {
    platform::TweenScheduler& tweens = engine().system<platform::TweenScheduler>();
    for (const auto& gun : guns) {
        if (!gun) continue;
        const glm::vec3 scale = gun->localScale();
        tweens.Scale(*gun, {scale.x, 0.0f, scale.z}, gunScaleDuration).SetEase(gunScaleEase).SetUnscaled();
    }
    tweens.DelayedCall(gunScaleDuration, [this] { UndeployStep1(); }).SetUnscaled().SetTarget(*this);
}

void BallTurretController::UndeployStep1() {
    if (!innerAssembly || !innerLoweredPosition) {
        UndeployStep2();
        return;
    }
    engine()
        .system<platform::TweenScheduler>()
        .MoveY(*innerAssembly, innerLoweredPosition->position().y, innerAssemblyRiseDuration)
        .SetEase(innerAssemblyRiseEase)
        .SetDelay(gunScalePredelay)
        .SetUnscaled()
        .OnComplete([this] { UndeployStep2(); });
}

// Waiting one more growth time means that even the ball that started last is full size when the
// level hears the turret is done.
void BallTurretController::UndeployStep2() {
    engine()
        .system<platform::TweenScheduler>()
        .DelayedCall(scaleUpDuration, [this] { level->OnTurretComplete(); })
        .SetUnscaled()
        .SetTarget(*this);
}

void BallTurretController::Update() {
    shotClock_ += engine().clock().unscaledDeltaTime();
    const float now = static_cast<float>(shotClock_);
    if (firingEnabled && nextShotTime <= now) {
        // Despite its name, shotFrequency is the interval in seconds between shots. It counts from
        // the present frame, so a slow frame delays later shots and causes no burst: with 0.1, a
        // shot at 0.13 makes the next one due at 0.23.
        nextShotTime = now + shotFrequency;
        FireShot();
    }
    // At most one clone comes out per frame.
    if (ballCloneInProgress) CloneNextBall();
}

void BallTurretController::FireShot() {
    LevelHost* manager = level->gameManager.get();
    // The end is noticed on the call after the last shot: with a share of 3, the fourth call
    // disarms the turret and reports it, one interval after the third ball.
    if (currentShooterBallCount >= shooterBallCount) {
        firingEnabled = false;
        level->OnTurretComplete();
        if (pipeEndCover) pipeEndCover->CloseCover();
        return;
    }
    if (firingPoints.empty() || !firingPoints.front()) return;
    // Counted before the pool is asked, so an empty pool uses up the shot and the turret still
    // reaches its end.
    ++currentShooterBallCount;
    BallController* ball = NextBall(*manager);
    if (!ball) return;
    ColorBall(*ball, shooterBallColor);
    const platform::Transform& muzzle = *firingPoints.front();
    platform::Transform& t = ball->transform();
    t.SetPositionAndRotation(muzzle.position(), level->runRandom.Rotation());
    t.SetLocalScale(glm::vec3(level->ballScale));
    // Faster at a lower time scale, so that a shot covers the same ground per real second; at a
    // time scale of 0 nothing moves and the shot keeps its plain speed for when time resumes.
    const float timeScale = engine().clock().timeScale();
    // A shotForce of 10 at a time scale of 0.5 gives a velocity of 20.
    const float speed = timeScale > 0.0f ? shotForce / timeScale : shotForce;
    if (ball->rb) ball->rb->SetVelocity(muzzle.forward() * speed);
    ball->ownedByTurret = this;
    manager->AddToBallsFiredThisLevelCount();
    ballsOwnedByTurret.emplace_back(ball);
    // When the list reaches two balls, the distance between them becomes the gap that
    // CloneNextBall keeps between clones.
    if (ballsOwnedByTurret.size() == 2 && ballsOwnedByTurret[0] && ballsOwnedByTurret[1])
        distanceBetweenBalls = glm::distance(ballsOwnedByTurret[0]->transform().position(),
                                             ballsOwnedByTurret[1]->transform().position());
    manager->PlaySound(SoundType::BallShoot);
    manager->DoHaptic(platform::HapticKind::LightImpact);
}

// Stops further shots only: a cloning run goes on, and the level gets no OnTurretComplete from
// here.
void BallTurretController::CancelShooter() { firingEnabled = false; }

// Tries the rays in order and stops at the first that meets a movable part's mesh, so one call
// notifies one part at most. A hit on anything else does not count as blocking.
bool BallTurretController::CheckRaycasts() {
    platform::PhysicsWorld& physics = engine().system<platform::PhysicsWorld>();
    for (const auto& origin : raycasts) {
        if (!origin) continue;
        const platform::Ray ray{origin->position(), origin->forward()};
        const auto hit = physics.Raycast(ray, kBlockingRayLength, static_cast<std::uint32_t>(layerMask));
        if (!hit || !hit->collider) continue;
        auto* mesh = hit->collider->gameObject().GetComponent<MovablePartMeshController>();
        if (!mesh) continue;
        if (mesh->parentPart) mesh->parentPart->OnPartBlockingTurret();
        return true;
    }
    return false;
}

void BallTurretController::OnBallReceivedInBucket() { level->OnBallCapturedByReceiver(ReceiverMode::Bucket); }

void BallTurretController::OnBallReceivedInPipe(platform::GameObject& ball) {
    ball.SetActive(false);
    level->OnBallCapturedByReceiver(ReceiverMode::Pipe);
}

void BallTurretController::DisownBall(BallController& ball) {
    const auto owned = std::find(ballsOwnedByTurret.begin(), ballsOwnedByTurret.end(), &ball);
    // Erasing keeps the order of the others, so the back of the list is still the newest ball,
    // which CloneLastBall relies on.
    if (owned != ballsOwnedByTurret.end()) ballsOwnedByTurret.erase(owned);
    ball.ownedByTurret = nullptr;
}

void BallTurretController::CloneLastBall(int count, BallAdderController* callingAdder) {
    if (ballCloneInProgress) {
        // A request during a run only lengthens it; the start point, velocities and calling adder
        // stay those of the first request.
        ballClonesInQueue += count;
        return;
    }
    BallController* last = ballsOwnedByTurret.empty() ? nullptr : ballsOwnedByTurret.back().get();
    if (!last) return;
    ballClonesInQueue = count;
    const platform::Transform& t = last->transform();
    // The ball's state is copied now because it moves on: every clone of the run starts from this
    // place with this motion, as if it had followed in the train.
    nextBallData.lastBall = last;
    nextBallData.position = t.position();
    nextBallData.rotation = t.rotation();
    nextBallData.velocity = last->rb ? last->rb->velocity() : glm::vec3(0.0f);
    nextBallData.angularVelocity = last->rb ? last->rb->angularVelocity() : glm::vec3(0.0f);
    nextBallData.callingAdder = callingAdder;
    ballCloneInProgress = true;
}

// Clones come out one behind another at the saved point. Each waits until the ball ahead is
// distanceBetweenBalls away from that point, then becomes the ball the next clone waits for.
void BallTurretController::CloneNextBall() {
    // Checked before cloning, so the run closes on a later frame than its last clone, and a
    // request arriving in between joins the queue.
    if (ballClonesInQueue <= 0) {
        ballCloneInProgress = false;
        return;
    }
    BallController* last = nextBallData.lastBall.get();
    if (!last || glm::distance(last->transform().position(), nextBallData.position) < distanceBetweenBalls) return;
    LevelHost* manager = level->gameManager.get();
    BallController* clone = NextBall(*manager);
    // With no ball to be had, the queue stays as it is and the next frame tries again.
    if (!clone) return;
    if (clone->mesh && last->mesh) {
        // A copy into the clone's own material: no new material per clone.
        platform::Material& material = clone->mesh->material();
        material = last->mesh->material();
        ColorBall(*clone, last->mesh->material().GetColor(kBallColorProperty));
    }
    platform::Transform& t = clone->transform();
    t.SetPositionAndRotation(nextBallData.position, nextBallData.rotation);
    t.SetLocalScale(last->transform().localScale());
    if (clone->rb) {
        clone->rb->SetVelocity(nextBallData.velocity);
        clone->rb->SetAngularVelocity(nextBallData.angularVelocity);
    }
    clone->ownedByTurret = this;
    ballsOwnedByTurret.emplace_back(clone);
    manager->PlaySound(SoundType::BallAdded);
    manager->DoHaptic(platform::HapticKind::LightImpact);
    --ballClonesInQueue;
    // Sent after the count went down, so the last clone reports 0, which blanks the adder's label.
    if (nextBallData.callingAdder) nextBallData.callingAdder->NotifyQueueSizeChange(ballClonesInQueue);
    nextBallData.lastBall = clone;
    // The level's ball count grows with each clone as it appears, not by the whole request at
    // once.
    level->UpdateLevelBallCount(level->ballCount + 1);
}

}  // namespace ballroute
