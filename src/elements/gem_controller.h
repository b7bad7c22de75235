// A gem on the level's surfaces: rides and arms like a bomb (surface_riding.h). The first ball to
// touch it sends it spinning up to a fixed world height; there it bursts and the player's gem
// count rises by one.
#pragma once

#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/physics_layers.h"
#include "platform/resources/enum_names.h"
#include "platform/tween/ease.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace ballroute {

class LevelController;

class GemController final : public platform::Component {
public:
    enum class GemBehaviorMode { PlayerMovingPieces = 0, BallsDeploying = 1 };
    friend constexpr auto EnumNames(GemBehaviorMode) {
        using N = platform::EnumName<GemBehaviorMode>;
        return std::array{N{GemBehaviorMode::PlayerMovingPieces, "PlayerMovingPieces"},
                          N{GemBehaviorMode::BallsDeploying, "BallsDeploying"}};
    }

    GemBehaviorMode currentMode = GemBehaviorMode::PlayerMovingPieces;
    platform::Ref<platform::GameObject> trigger;
    std::vector<platform::Ref<platform::Transform>> raycastPoints;
    platform::Ref<platform::Transform> meshContainerBase;
    platform::Ref<platform::Transform> mesh;
    float rotationSpeed = 100.0f;
    bool isConditional = false;
    // The world height a hit gem rises to: absolute, not added to where it stood.
    float gemHitRiseDistance = 7.0f;
    platform::Ease gemHitRiseEase = platform::Ease::OutQuad;
    // Seconds of real time, of the rise and of its spin.
    float gemHitRiseDuration = 1.0f;
    int layerMask = 1 << platform::kLayerLevel;

    // Run-time state, not content.
    platform::Ref<LevelController> level;
    bool hasBeenTriggered = false;

    template <class V>
    void fields(V& v) {
        v("currentMode", currentMode);
        v("trigger", trigger);
        v("raycastPoints", raycastPoints);
        v("meshContainerBase", meshContainerBase);
        v("mesh", mesh);
        v("rotationSpeed", rotationSpeed);
        v("isConditional", isConditional);
        v("gemHitRiseDistance", gemHitRiseDistance);
        v("gemHitRiseEase", gemHitRiseEase);
        v("gemHitRiseDuration", gemHitRiseDuration);
        v("layerMask", layerMask);
    }

    void InitGem(LevelController& owner);
    // Any value but the two modes is ignored.
    void SetGemMode(GemBehaviorMode newMode);

    void Update() override;
    // From the trigger's relay.
    void OnTriggerEnter(platform::Collider& other) override;

private:
    // At the top of the rise: the burst, the count, and the gem is gone.
    void CompleteHit();
};

}  // namespace ballroute
