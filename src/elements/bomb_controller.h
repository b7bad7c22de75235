// A bomb on the level's surfaces. While the player arranges the parts it rides on whatever lies
// under it; while the balls run it holds still with its trigger armed. The first ball to touch it
// sets it off: the game blows the balls away and fails the level, unless the parts already stood
// in a solved position at Go, in which case the bomb stays where it is, inert.
#pragma once

#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/physics_layers.h"
#include "platform/resources/enum_names.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace ballroute {

class LevelController;

class BombController final : public platform::Component {
public:
    enum class BombBehaviorMode { PlayerMovingPieces = 0, BallsDeploying = 1 };
    friend constexpr auto EnumNames(BombBehaviorMode) {
        using N = platform::EnumName<BombBehaviorMode>;
        return std::array{N{BombBehaviorMode::PlayerMovingPieces, "PlayerMovingPieces"},
                          N{BombBehaviorMode::BallsDeploying, "BallsDeploying"}};
    }

    BombBehaviorMode currentMode = BombBehaviorMode::PlayerMovingPieces;
    // Active only while the balls run, until the first hit.
    platform::Ref<platform::GameObject> trigger;
    // Origins of the downward rays that find the surface.
    std::vector<platform::Ref<platform::Transform>> raycastPoints;
    // The part of the bomb that rides the surface.
    platform::Ref<platform::Transform> meshContainerBase;
    platform::Ref<platform::Transform> mesh;
    // Degrees per second of real time.
    float rotationSpeed = 100.0f;
    // Present only when the game's conditional level features are on.
    bool isConditional = false;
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
        v("layerMask", layerMask);
    }

    void InitBomb(LevelController& owner);
    // Any value but the two modes is ignored.
    void SetBombMode(BombBehaviorMode newMode);

    void Update() override;
    // From the trigger's relay.
    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace ballroute
