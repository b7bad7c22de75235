// What level code and elements need of the game: sound and haptics, the outcome reports, the
// part lock, a level's colours and default materials, and the pools. The game manager
// implements it; a level reaches it through LevelController::gameManager, which InitLevel sets,
// and components outside a level find it with FindGameHost.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "elements/callout_kind.h"
#include "platform/core/handle.h"
#include "platform/haptics/haptic_kind.h"
#include "shared/color_scheme.h"
#include "shared/sound_type.h"

namespace platform {
class GameObject;
class Material;
class MeshRenderer;
class Transform;
}  // namespace platform

namespace ballroute {

class BombCalloutController;
class LevelController;

class LevelHost {
public:
    // Subject to the player's switches; DoHaptic also to the shared rate limit.
    virtual void PlaySound(SoundType soundType) = 0;
    virtual void DoHaptic(platform::HapticKind type) = 0;
    virtual void DoHapticForce(platform::HapticKind type) = 0;

    // The level being played; null between levels.
    virtual LevelController* CurrentLevel() const = 0;

    // What a level dresses itself in at its start.
    virtual const ColorScheme& GetCurrentColorScheme() = 0;
    virtual const ColorScheme& GetCurrentBonusLevelColorScheme() const = 0;
    virtual platform::MeshRenderer* Floor() const = 0;
    virtual const std::shared_ptr<platform::Material>& PartDefaultMaterial() const = 0;
    // The warning material a movable part flashes with when it blocks a turret.
    virtual const std::shared_ptr<platform::Material>& TurretCollisionMaterial() const = 0;
    virtual void ShowSplats(bool show, int splatID, const glm::vec4& color) = 0;
    // The pooled sequence start and end markers.
    virtual const std::vector<platform::Ref<platform::GameObject>>& SequenceStartSprites() const = 0;
    virtual const std::vector<platform::Ref<platform::GameObject>>& SequenceEndSprites() const = 0;

    // Moves: the move limit, the player's finished moves, and the part lock.
    virtual bool MoveLimitsEnabled() const = 0;
    virtual void EnableMoveLimitControls(bool enableMoveLimits) = 0;
    virtual void OnPartMoveComplete() = 0;
    virtual void OnRemainingMovesCountChanged() = 0;
    virtual bool GoButtonPressed() const = 0;
    virtual void LockPartMovement() = 0;
    // What a rotate part hangs under while the finger holds it.
    virtual platform::Transform* PartDragPivot() const = 0;

    // Balls come from the game's pool and go back to it.
    virtual platform::GameObject* GetNextBallFromPool() = 0;
    virtual void DeactivateAllBalls() = 0;
    virtual void DeactivateBallForColliderPenetration(platform::GameObject& ball) = 0;

    // The run and its outcome.
    virtual void AddToBallsFiredThisLevelCount() = 0;
    virtual void OnLastBallFired() = 0;
    virtual void OnLevelComplete() = 0;
    virtual void OnLevelFail() = 0;
    virtual void OnBallEscaped() = 0;
    virtual void OnBallHitObstacle() = 0;
    // Bombs and gems. A bomb hit is refused (false) while the parts stand in a solved position.
    virtual bool OnBombHit(const glm::vec3& position) = 0;
    virtual void OnGemHit() = 0;
    virtual void ActivateGemHitParticlesAtPosition(const glm::vec3& position) = 0;
    // Conditional gems and bombs take part only while this is on.
    virtual bool ConditionalLevelFeaturesEnabled() const = 0;

    // First-time callouts: whether a kind gets one (never played, no test mode, tutorials on),
    // and one made under the level at a world position.
    virtual bool ShowsFirstTimeCallout(CalloutKind kind) const = 0;
    virtual BombCalloutController* InstantiateCallout(CalloutKind kind, const glm::vec3& position,
                                                      LevelController& level) = 0;

    // The tutorial: whether the player is on the first pass through the levels, and its steps.
    virtual bool OnFirstPass() const = 0;
    virtual void OnStartTutorialStep() = 0;
    virtual void OnTutorialStepsComplete() = 0;

protected:
    ~LevelHost() = default;
};

}  // namespace ballroute
