// The transform conveniences of TweenScheduler. Each tween is tied to its transform, and the
// scheduler checks that target before every access, so the accessors may hold a plain pointer
// (which keeps them inside std::function's small buffer: no allocation per tween).
#include <glm/gtc/quaternion.hpp>

#include "platform/tween/tween_scheduler.h"

namespace platform {

// Builds tweens for a transform's position, rotation and scale by handing a getter and a setter to
// the scheduler's generic makers: To moves to an end value, Rotation takes the shorter arc to an
// orientation, Turn adds an angle and Punch oscillates around the start. Nothing is read here; the
// scheduler calls the getter once, when the tween's delay is over, so a tween queued behind
// another starts from where that one left the transform. The transform's handle goes along as the
// target, which also lets KillTweensOf find the tween.
TweenHandle TweenScheduler::Move(Transform& transform, const glm::vec3& end, float duration) {
    Transform* t = &transform;
    return To(t->handle(), [t] { return t->position(); }, [t](const glm::vec3& p) { t->SetPosition(p); }, end,
              duration);
}

TweenHandle TweenScheduler::LocalMove(Transform& transform, const glm::vec3& end, float duration) {
    Transform* t = &transform;
    return To(t->handle(), [t] { return t->localPosition(); },
              [t](const glm::vec3& p) { t->SetLocalPosition(p); }, end, duration);
}

// axis indexes a glm::vec3, so it must be 0, 1 or 2.
TweenHandle TweenScheduler::MoveAxis(Transform& transform, int axis, float end, float duration) {
    Transform* t = &transform;
    return To(
        t->handle(), [t, axis] { return t->position()[axis]; },
        [t, axis](float v) {
            // Read afresh on every step, so that tweens on different axes can run together and
            // other code may move the remaining two. Halfway from (1, 2, 3) to y = 5 this writes
            // (1, 3.5, 3).
            glm::vec3 p = t->position();
            p[axis] = v;
            t->SetPosition(p);
        },
        end, duration);
}

TweenHandle TweenScheduler::MoveX(Transform& transform, float end, float duration) {
    return MoveAxis(transform, 0, end, duration);
}
TweenHandle TweenScheduler::MoveY(Transform& transform, float end, float duration) {
    return MoveAxis(transform, 1, end, duration);
}
TweenHandle TweenScheduler::MoveZ(Transform& transform, float end, float duration) {
    return MoveAxis(transform, 2, end, duration);
}

// The angles become one quaternion, so whole turns and the direction are lost: 270 degrees about
// one axis from no rotation plays as 90 the other way. RotateBy keeps them.
TweenHandle TweenScheduler::Rotate(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
    Transform* t = &transform;
    return Rotation(t->handle(), [t] { return t->rotation(); }, [t](const glm::quat& q) { t->SetRotation(q); },
                    EulerToQuat(eulerDegrees), duration);
}

TweenHandle TweenScheduler::LocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
    Transform* t = &transform;
    return Rotation(t->handle(), [t] { return t->localRotation(); },
                    [t](const glm::quat& q) { t->SetLocalRotation(q); }, EulerToQuat(eulerDegrees), duration);
}

TweenHandle TweenScheduler::RotateBy(Transform& transform, const glm::vec3& axis, float degrees, float duration,
                                     Space relativeTo) {
    Transform* t = &transform;
    // A world turn goes before the world rotation; a turn about the object's own axis goes after
    // its local rotation.
    if (relativeTo == Space::World)
        return Turn(t->handle(), [t] { return t->rotation(); }, [t](const glm::quat& q) { t->SetRotation(q); },
                    axis, degrees, Space::World, duration);
    // Goes through the local rotation, so a parent that turns meanwhile still carries the object
    // along.
    return Turn(t->handle(), [t] { return t->localRotation(); },
                [t](const glm::quat& q) { t->SetLocalRotation(q); }, axis, degrees, Space::Self, duration);
}

TweenHandle TweenScheduler::Scale(Transform& transform, const glm::vec3& end, float duration) {
    Transform* t = &transform;
    return To(t->handle(), [t] { return t->localScale(); }, [t](const glm::vec3& s) { t->SetLocalScale(s); }, end,
              duration);
}

// Sets all three axes to end, so a scale of (1, 2, 1) loses its proportions on the way.
TweenHandle TweenScheduler::Scale(Transform& transform, float end, float duration) {
    return Scale(transform, glm::vec3(end), duration);
}

// punch is an offset from the local position at start, not a destination. A punch that starts
// while another is running takes the displaced position as its start and returns to that.
TweenHandle TweenScheduler::PunchPosition(Transform& transform, const glm::vec3& punch, float duration, int vibrato,
                                          float elasticity) {
    Transform* t = &transform;
    return Punch(t->handle(), [t] { return t->localPosition(); },
                 [t](const glm::vec3& p) { t->SetLocalPosition(p); }, punch, duration, vibrato, elasticity);
}

// The punch is added to the scale, not multiplied: a scale of 2 with a punch of 0.5 swings up to
// 2.5.
TweenHandle TweenScheduler::PunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato,
                                       float elasticity) {
    Transform* t = &transform;
    return Punch(t->handle(), [t] { return t->localScale(); }, [t](const glm::vec3& s) { t->SetLocalScale(s); },
                 punch, duration, vibrato, elasticity);
}

}  // namespace platform
