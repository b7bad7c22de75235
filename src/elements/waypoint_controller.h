// A point the balls must pass: its model bobs and turns until a ball touches it, then it takes
// the hit material, bounces, and shrinks away 1.5 seconds later; it still counts as hit. When the
// level would be won, a waypoint that no ball touched is shown as missed and the level fails.
// The waypoint's own object carries the sphere trigger.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace platform {
class Material;
class MeshRenderer;
class Transform;
}  // namespace platform

namespace ballroute {

class LevelController;

class WaypointController final : public platform::Component {
public:
    // The bobbing, turning carrier of the model.
    platform::Ref<platform::Transform> meshRotator;
    platform::Ref<platform::Transform> meshBottomPosition;
    platform::Ref<platform::Transform> meshTopPosition;
    platform::Ref<platform::MeshRenderer> mesh;
    std::shared_ptr<platform::Material> missedWaypointMaterial;
    std::shared_ptr<platform::Material> hitWaypointMaterial;
    bool enableRotation = true;
    // Degrees per second of real time.
    float rotationSpeed = 50.0f;
    // Seconds of one bob leg, up or down.
    float bobSpeed = 1.0f;

    // Run-time state, not content: the level reads it.
    bool hasBeenTriggered = false;
    platform::Ref<LevelController> level;

    template <class V>
    void fields(V& v) {
        v("meshRotator", meshRotator);
        v("meshBottomPosition", meshBottomPosition);
        v("meshTopPosition", meshTopPosition);
        v("mesh", mesh);
        v("missedWaypointMaterial", missedWaypointMaterial);
        v("hitWaypointMaterial", hitWaypointMaterial);
        v("enableRotation", enableRotation);
        v("rotationSpeed", rotationSpeed);
        v("bobSpeed", bobSpeed);
    }

    // Keeps the level, clears the hit and starts the bob upwards.
    void InitWaypoint(LevelController& owner);
    void ShowMissedWaypoint();

    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    void BobUp();
    void BobDown();
    void Bob(const platform::Transform& from, const platform::Transform& to, void (WaypointController::*next)());
    void ShrinkAway();
};

}  // namespace ballroute
