// A goal of the level: a ball that rolls in drops onto layer 11, through the floor, down the
// hole's tube and into its catcher, which counts it. A hole may stand still, slide between two
// points, circle a pivot or swing to and fro about one; every motion runs on real time, so a
// slowed game does not slow the holes.
//
// The hole object carries this component and the entry trigger; the gravity volume, the catcher,
// the meshes and the movement points are its children.
#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/physics_layers.h"
#include "platform/resources/enum_names.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"

namespace platform {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace platform

namespace ballroute {

class LevelController;

class HoleController final : public platform::Component {
public:
    enum class MovementType { None = 0, Alternate = 1, Rotate = 2, RotateAlternate = 3 };
    friend constexpr auto EnumNames(MovementType) {
        using N = platform::EnumName<MovementType>;
        return std::array{N{MovementType::None, "None"}, N{MovementType::Alternate, "Alternate"},
                          N{MovementType::Rotate, "Rotate"}, N{MovementType::RotateAlternate, "RotateAlternate"}};
    }

    MovementType movementType = MovementType::None;
    // One leg of a slide, or one swing.
    float movementDuration = 3.0f;
    platform::Ease movementEase = platform::Ease::InOutQuad;
    // Degrees per second of real time.
    float rotationSpeed = 10.0f;
    float rotateAlternateDegrees = 90.0f;
    // The rim, which the level controller colours.
    platform::Ref<platform::MeshRenderer> HoleMesh;
    platform::Ref<platform::MeshRenderer> LavaMesh;
    platform::Ref<platform::MeshRenderer> WaterMesh;
    platform::Ref<platform::GameObject> DepthMask;
    platform::Ref<platform::GameObject> HoleMarker;
    // The pivot (Rotate, RotateAlternate) or the start of the slide (Alternate).
    platform::Ref<platform::Transform> movementTransform;
    // Rides on movementTransform: the point the hole follows, or the far end of its slide.
    platform::Ref<platform::Transform> movementChild;
    bool isInReceiverMode = false;
    platform::Ref<platform::MeshRenderer> flagMesh;
    platform::Ref<platform::GameObject> confetti;
    bool goalComplete = false;
    // The running slide of an Alternate hole; run-time only, not a content field.
    platform::TweenHandle motionTween;
    int InHoleLayer = platform::kLayerBallInHole;
    platform::Ref<LevelController> level;

    template <class V>
    void fields(V& v) {
        v("movementType", movementType);
        v("movementDuration", movementDuration);
        v("movementEase", movementEase);
        v("rotationSpeed", rotationSpeed);
        v("rotateAlternateDegrees", rotateAlternateDegrees);
        v("HoleMesh", HoleMesh);
        v("LavaMesh", LavaMesh);
        v("WaterMesh", WaterMesh);
        v("DepthMask", DepthMask);
        v("HoleMarker", HoleMarker);
        v("movementTransform", movementTransform);
        v("movementChild", movementChild);
        v("isInReceiverMode", isInReceiverMode);
        v("flagMesh", flagMesh);
        v("confetti", confetti);
        v("goalComplete", goalComplete);
        v("InHoleLayer", InHoleLayer);
        v("level", level);
    }

    // Prepares the meshes and starts the motion.
    void InitHole(LevelController& owner);
    // The catcher has taken a ball.
    void OnBallCaptured();
    void ShowConfetti();
    // Stops the hole for good where it stands.
    void OnGoalComplete();

    // Rotate turns the pivot; Rotate and RotateAlternate put the hole on the pivot's child.
    void LateUpdate() override;
    // The entry trigger.
    void OnTriggerEnter(platform::Collider& other) override;
    // Gives a ball the entry took back to the board if it is knocked out over the floor before it
    // sinks below the mouth; on the in-hole layer it would fall through the floor there.
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void SlideToEnd();
    void SlideToStart();
    void Slide(const platform::Transform& to, void (HoleController::*next)());
    void SwingForth();
    void SwingBack();
    void Swing(float degrees, void (HoleController::*next)());

    void WatchSinkingBall(platform::GameObject& ball);

    // The rim ring's outer edge in the hole's own space: beyond it a ball is over solid floor.
    static constexpr float kRimOuterRadius = 0.66f;

    // Set once InitHole has taken the movement points out of the hole's tree.
    bool ownsMovementTransform_ = false;
    // Balls the entry took that are still above the mouth; a fixed few, so that taking a ball
    // allocates nothing during play. Balls beyond them keep the in-hole layer, as before.
    std::array<platform::Ref<platform::GameObject>, 8> sinkingBalls_{};
};

}  // namespace ballroute
