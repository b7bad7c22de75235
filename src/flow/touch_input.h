// Touch input: the finger grabs the movable part under it (or the nearest one), turns or slides
// it while held and snaps it when lifted; the reaction to a finished move and the move limit.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "flow/game_concern.h"
#include "platform/core/handle.h"

namespace platform {
class Collider;
class Image;
class Text;
class Transform;
}  // namespace platform

namespace ballroute {

class MovablePartController;

class TouchInput final : public GameConcern {
public:
    using GameConcern::GameConcern;

    // Scratch transforms, at least eight; [7] is the nearest-part probe.
    std::vector<platform::Ref<platform::Transform>> utilTransforms;
    bool enableSkip = false;
    platform::Ref<platform::Image> SkipButton;
    platform::Ref<platform::Image> RestartButton;
    platform::Ref<platform::Text> movesRemainingText;
    platform::Ref<platform::Text> outOfMovesWarningText;
    // The drag pivot: a rotate part hangs under it while held.
    platform::Ref<platform::Transform> userPartInterface;
    // The plane drag rays are cast against; shown only while a part is held.
    platform::Ref<platform::Collider> topTouchPlane;
    float maxDistanceToFindNearestPart = 2.0f;

    // Run-time state, not content.
    platform::Ref<MovablePartController> touchedPart;
    glm::vec3 initialTouchPoint{0.0f};
    glm::vec3 currentTouchPoint{0.0f};
    // Slide parts: where along the part's own x axis the finger took hold.
    float initialTouchLocalXOffset = 0.0f;
    bool partCollisionOcurred = false;
    bool blockLeftMovement = false;
    bool blockRightMovement = false;
    bool allowPartMovement = false;

    template <class V>
    void fields(V& v) {
        v("utilTransforms", utilTransforms);
        v("enableSkip", enableSkip);
        v("SkipButton", SkipButton);
        v("RestartButton", RestartButton);
        v("movesRemainingText", movesRemainingText);
        v("outOfMovesWarningText", outOfMovesWarningText);
        v("userPartInterface", userPartInterface);
        v("topTouchPlane", topTouchPlane);
        v("maxDistanceToFindNearestPart", maxDistanceToFindNearestPart);
    }

    // Every frame once the game runs: the finger drags the touched part.
    void Update();
    // After a part's snap has ended: shows Go and hides the first-time callouts.
    void OnPartMoveComplete();
    // Go snaps every part of the level once more.
    void SnapAllMovableObjects();
    void EnableMoveLimitControls(bool enableMoveLimits);
    void OnRemainingMovesCountChanged();
    // A new sequence drops any held part and takes the run's lid off the board.
    void ResetControlsAfterSequenceChange();

private:
    void PressPart();
    void GrabPart(MovablePartController& part);
    void HoldPart();
    // Where the pointer's ray meets the touch plane, the plane every drag is measured on.
    std::optional<glm::vec3> TouchPlanePoint();
    void ReleasePart();
    MovablePartController* FindNearestPart(const glm::vec3& touchPoint);
};

}  // namespace ballroute
