/*
 * Keeps each object's local position, rotation and scale as the source of truth and derives its
 * world pose on demand. Setters write local values and call Invalidate, which marks the subtree
 * dirty; the next world read goes through UpdateWorld, which refreshes the ancestors first and
 * then caches the result. World-space setters convert into the parent's space and end in the local
 * setters. A dirty transform therefore has only dirty descendants, and a clean one only clean
 * ancestors, and code that changes local values or links must preserve that.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace platform {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

}  // namespace

// For example, 725 gives 5, and -90 stays -90 after fmod and becomes 270.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a tiny negative number can round back up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // Applied to a vector: Z first, then X, then Y.
    return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz; m(row, col) below. glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // With this product, row 1 is (cos x sin z, cos x cos z, -sin x), and column 2 holds sin y cos
    // x and cos y cos x. The cos x factor cancels inside each atan2.
    auto at = [&](int row, int col) { return m[col][row]; };
    // Rounding can push the element just past 1, where asin would return NaN.
    const float sinX = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sinX), y, z;
    // The limit is reached at a pitch of about 89.7 degrees, where cos x is too small to divide
    // out reliably.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Gimbal lock: only Y + Z (or Y - Z) is defined; put it all in Y.
        y = std::atan2(-at(2, 0), at(0, 0));
        // Pitch 90, yaw 30, roll 10 reads back as 90, 20, 0, which is the same orientation.
        z = 0.0f;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

void Transform::Invalidate() {
    // Counted before the early return, so repeated moves of this object all show, while its
    // descendants are counted once until their world pose is read again.
    ++changeCount_;
    if (dirty_) return;  // the subtree is already dirty (and was counted when it became so)
    dirty_ = true;
    for (Transform* child : children_) child->Invalidate();
}

void Transform::UpdateWorld() const {
    if (!dirty_) return;
    // T * R * S written out: the rotation's columns scaled, the translation in the last column.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    const glm::mat4 local(glm::vec4(r[0] * localScale_.x, 0.0f), glm::vec4(r[1] * localScale_.y, 0.0f),
                          glm::vec4(r[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
    if (parent_) {
        // This call brings the parent up to date, recursively to the root, so the parent's
        // worldRotation_ can be read directly on the next line. Swapping the two would use a stale
        // rotation.
        world_ = parent_->localToWorldMatrix() * local;
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Invalidate();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    // Normalizing here keeps rounding errors from building up when Rotate is called frame after
    // frame.
    localRotation_ = glm::normalize(q);
    Invalidate();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Invalidate();
}
glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

const glm::mat4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return world_;
}
// Inverted anew on each call, not cached. The inverse exists only if no scale up the chain is
// zero.
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }
glm::quat Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}
glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
// Multiplies the scales axis by axis and ignores rotations: (2, 1, 1) under a parent of (3, 1, 1)
// gives (6, 1, 1).
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
    return s;
}

// Under an unrotated parent at (10, 0, 0) with scale 2, world (14, 0, 0) is stored as local (2, 0,
// 0).
void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(const glm::quat& q) {
    // World rotation is parent * local, so the parent's part is removed from the left.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Transform::forward() const { return rotation() * kForward; }
glm::vec3 Transform::right() const { return rotation() * kRight; }
glm::vec3 Transform::up() const { return rotation() * kUp; }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // The squared length is compared, so a target within about 1e-6 units gives no direction and
    // the rotation is left alone.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    glm::vec3 right = glm::cross(worldUp, dir);
    if (glm::dot(right, right) < 1e-12f) {
        // Looking straight along world up: keep the current right axis.
        right = this->right();
    }
    right = glm::normalize(right);
    // Follows Z x X = Y, just as right followed Y x Z = X; the three become the matrix columns,
    // the images of the local axes.
    const glm::vec3 up = glm::cross(dir, right);
    SetRotation(glm::quat_cast(glm::mat3(right, up, dir)));
}

// A Self offset is rotated but not scaled, so its length is in world units whatever the object's
// scale.
void Transform::Translate(const glm::vec3& offset, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
    const glm::quat delta = EulerToQuat(eulerDegrees);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * delta);
    else
        SetRotation(delta * rotation());
}

// The axis must have a length, since it is normalized; it is read in the object's axes for Self
// and in world axes otherwise.
void Transform::Rotate(const glm::vec3& axis, float degrees, Space relativeTo) {
    const glm::quat delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * delta);
    else
        SetRotation(delta * rotation());
}

// Swings the position around the point and turns the object by the same amount: 90 degrees about Y
// at the origin takes (0, 0, 1) to (1, 0, 0).
void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    const glm::quat delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    SetPosition(point + delta * (position() - point));
    SetRotation(delta * rotation());
}

// The w of 1 lets the translation apply; TransformVector uses 0 to leave it out but keep scale,
// and TransformDirection applies rotation alone.
glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}
glm::vec3 Transform::TransformVector(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 0.0f));
}
glm::vec3 Transform::InverseTransformVector(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 0.0f));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// Counts a transform as its own child, so SetParent also refuses an object as its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// Each transform must be in exactly the list returned here, because callers erase the result of
// find without checking it.
std::vector<Transform*>& Transform::Siblings() {
    return parent_ ? parent_->children_ : gameObject().scene().roots_;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle

    // Read before relinking, because all three depend on the current chain of parents.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();

    // Must be fetched while parent_ still names the old parent.
    auto& oldSiblings = Siblings();
    oldSiblings.erase(std::find(oldSiblings.begin(), oldSiblings.end(), this));
    parent_ = newParent;
    Siblings().push_back(this);

    if (worldPositionStays) {
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // The fields are written directly so that the single Invalidate below covers all of them.
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRot) : worldRot;
        localScale_ = worldScale / parentScale;
    }
    Invalidate();
    gameObject().RefreshHierarchyActivity();
}

// Splits at the first slash and recurses on the rest. For "Arm/Hand", if the first "Arm" has no
// "Hand", the next child named "Arm" is tried.
Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    // The cast only gives access to the list; nothing is modified.
    auto& siblings = const_cast<Transform*>(this)->Siblings();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the removal, so the index is the final position: moving A to 1 in A, B, C
    // gives B, A, C, and SetAsLastSibling's 3 becomes 2.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size())); }

}  // namespace platform
