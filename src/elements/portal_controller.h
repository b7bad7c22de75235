// One end of a pair of portals. A ball that enters a source leaves its target at the same offset
// in the target's own frame, with its speed kept, its direction turned to the target's forward
// axis and its spin taken away. A source may allow only so many teleports: the ball after the
// last one disables the pair, which takes its disabled colours and turns its back solid.
//
// A target has no target of its own; a source without one behaves like a target.
#pragma once

#include <array>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/resources/enum_names.h"

namespace platform {
class Collider;
class GameObject;
class MeshRenderer;
class SpriteRenderer;
class Transform;
}  // namespace platform

namespace ballroute {

class LevelController;

class PortalController final : public platform::Component {
public:
    enum class Mode { Source = 0, Target = 1 };
    friend constexpr auto EnumNames(Mode) {
        return std::array{platform::EnumName<Mode>{Mode::Source, "Source"},
                          platform::EnumName<Mode>{Mode::Target, "Target"}};
    }

    Mode mode = Mode::Source;
    platform::Ref<PortalController> targetPortal;
    // The level controller hangs the portal under this transform once the level is set up, so
    // that it rides on a moving part.
    platform::Ref<platform::Transform> attachTo;
    bool enableRearBoxCollider = false;
    bool enableSurroundCollider = false;
    // A solid face: hidden on a paired source so that balls reach its trigger.
    platform::Ref<platform::GameObject> quadCollider;
    platform::Ref<platform::MeshRenderer> backMesh;
    platform::Ref<platform::MeshRenderer> transparentMesh;
    // Points the way balls travel: into a source, out of a target.
    platform::Ref<platform::SpriteRenderer> directionSprite;
    // A trigger while the portal works, solid once it is disabled.
    platform::Ref<platform::Collider> backCollider;
    platform::Ref<platform::GameObject> blinkMesh;
    // Carries a ball's offset from the source's frame to the target's; a direct child.
    platform::Ref<platform::Transform> utilTransform;
    // 0 or less: no limit.
    int maxTeleportCount = 0;
    bool portalIsActive = true;
    glm::vec4 disabledMeshColor{1.0f};
    glm::vec4 disabledSpriteColor{1.0f};
    float meshTransparency = 0.52f;
    glm::vec4 meshPulseColor1{1.0f};
    glm::vec4 meshPulseColor2{1.0f};
    glm::vec4 spritePulseColor1{1.0f};
    glm::vec4 spritePulseColor2{1.0f};
    // One half of the colour pulse, in seconds.
    float pulseDuration = 1.0f;
    platform::Ref<platform::GameObject> rearBoxCollider;
    platform::Ref<platform::GameObject> surroundCollider;
    int teleportCount = 0;
    int blinkFrameCount = 1;
    int currentBlinkFrameCount = 0;
    platform::Ref<PortalController> sourcePortal;
    platform::Ref<LevelController> level;
    bool isBlinking = false;

    template <class V>
    void fields(V& v) {
        v("mode", mode);
        v("targetPortal", targetPortal);
        v("attachTo", attachTo);
        v("enableRearBoxCollider", enableRearBoxCollider);
        v("enableSurroundCollider", enableSurroundCollider);
        v("quadCollider", quadCollider);
        v("backMesh", backMesh);
        v("transparentMesh", transparentMesh);
        v("directionSprite", directionSprite);
        v("backCollider", backCollider);
        v("blinkMesh", blinkMesh);
        v("utilTransform", utilTransform);
        v("maxTeleportCount", maxTeleportCount);
        v("portalIsActive", portalIsActive);
        v("disabledMeshColor", disabledMeshColor);
        v("disabledSpriteColor", disabledSpriteColor);
        v("meshTransparency", meshTransparency);
        v("meshPulseColor1", meshPulseColor1);
        v("meshPulseColor2", meshPulseColor2);
        v("spritePulseColor1", spritePulseColor1);
        v("spritePulseColor2", spritePulseColor2);
        v("pulseDuration", pulseDuration);
        v("rearBoxCollider", rearBoxCollider);
        v("surroundCollider", surroundCollider);
        v("teleportCount", teleportCount);
        v("blinkFrameCount", blinkFrameCount);
        v("currentBlinkFrameCount", currentBlinkFrameCount);
        v("sourcePortal", sourcePortal);
        v("level", level);
        v("isBlinking", isBlinking);
    }

    // Pairs a source with its target and prepares the faces.
    void InitPortal(LevelController& owner);
    // Go: shows the optional play colliders that are enabled.
    void PrepareColliders();
    void DisableColliders();
    // From the entry trigger: teleports the ball, or disables the pair once the limit is spent.
    void OnBallEnteredPortal(platform::GameObject& ball);
    // On the target: places and launches the ball that entered source at sourceLocalPosition.
    void TeleportToTarget(platform::GameObject& ball, const glm::vec3& sourceLocalPosition, PortalController& source);
    void PairSourceWithTarget(PortalController& source);
    // Flashes the blink meshes of this portal and its source for blinkFrameCount + 1 frames.
    void StartBlink();
    // This portal and every target down its chain stop working for good.
    void DisablePortal();

    void Update() override;

private:
    void EndBlink();
    void ShowBlinkMeshes(bool shown);
    void DisableThisPortal();
};

}  // namespace ballroute
