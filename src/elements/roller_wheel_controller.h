// A wheel with a trigger volume. While a ball rolls through it the wheel's mesh turns to follow
// the ball's bearing and a row of power-line sprites lights up and cycles its frames; the first
// activation that lasts the whole animation turns a pair of rotators and raises a door, which
// then stay put for the rest of the level. One more ball may wait to be followed next.
#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/resources/field_range.h"
#include "platform/tween/tween_handle.h"

namespace platform {
class Collider;
class MeshRenderer;
class SpriteRenderer;
class Transform;
}  // namespace platform

namespace ballroute {

class LevelController;

class RollerWheelController final : public platform::Component {
public:
    platform::Ref<platform::Transform> rotateMesh;
    // Turned towards the followed ball; rotateMesh hangs under it while a ball is followed.
    platform::Ref<platform::Transform> utilTransform;
    platform::Ref<platform::Transform> objectBeingTracked;
    platform::Ref<platform::Transform> spritesContainer;
    // Drawn in the parts' colour.
    std::vector<platform::Ref<platform::MeshRenderer>> colorMeshes;
    // The power-line sprites; InitRollerWheel adds the container's.
    std::vector<platform::Ref<platform::SpriteRenderer>> spriteRenderers;
    // Frames of the power line, by sprite name.
    std::vector<std::string> powerLineSprites;
    float spriteUpdateFrequency = 0.25f;
    // Level time at which the next frame is due.
    float nextSpriteUpdateTime = 0.0f;
    glm::vec4 inactivePowerLineColor{1.0f};
    glm::vec4 ActivePowerLineColor{1.0f};
    // Element 0 turns one way, element 1 the other.
    std::vector<platform::Ref<platform::Transform>> rotators;
    // About the rotators' local z; they take the shortest way there.
    float rotationDegrees = 360.0f;
    platform::Ref<platform::Transform> door;
    float doorRaiseHeight = 1.25f;
    float animationDuration = 1.0f;
    // The first activation's animation has run to its end: nothing moves any more.
    bool animationComplete = false;

    template <class V>
    void fields(V& v) {
        v("rotateMesh", rotateMesh);
        v("utilTransform", utilTransform);
        v("objectBeingTracked", objectBeingTracked);
        v("spritesContainer", spritesContainer);
        v("colorMeshes", colorMeshes);
        v("spriteRenderers", spriteRenderers);
        v("powerLineSprites", powerLineSprites);
        v("spriteUpdateFrequency", spriteUpdateFrequency, platform::Range(0.01f, 60.0f));
        v("nextSpriteUpdateTime", nextSpriteUpdateTime);
        v("inactivePowerLineColor", inactivePowerLineColor);
        v("ActivePowerLineColor", ActivePowerLineColor);
        v("rotators", rotators);
        v("rotationDegrees", rotationDegrees);
        v("door", door);
        v("doorRaiseHeight", doorRaiseHeight);
        v("animationDuration", animationDuration, platform::Range(0.0f, 60.0f));
        v("animationComplete", animationComplete);
    }

    void InitRollerWheel(LevelController& owner);

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
    void Update() override;

    bool spritesActive() const { return spritesActive_; }
    platform::Transform* nextObjectToBeTracked() const { return nextObjectToBeTracked_.get(); }

private:
    // Hands rotateMesh over to utilTransform aimed at ball, without a jump.
    void StartTracking(platform::Transform& ball);
    // rotateMesh hangs under the wheel itself, keeping its world pose.
    void DetachMesh();
    void AimAt(const platform::Transform& ball);
    void ShowNextFrame();
    void TintSprites(const glm::vec4& color);
    void Activate();
    void Deactivate();
    void KillAnimation();
    float LevelTime() const;

    int currentSpriteIndex_ = 0;
    bool spritesActive_ = false;
    platform::Ref<platform::Transform> nextObjectToBeTracked_;
    platform::Ref<LevelController> level_;
    platform::TweenHandle doorRaiseTween_;
    platform::TweenHandle leftRotationTween_;
    platform::TweenHandle rightRotationTween_;
};

}  // namespace ballroute
