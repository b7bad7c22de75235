/*
 * Computes interface rectangles from anchors and keeps each Transform's local position in step
 * with them. Setters and Apply first take in any outside move of the Transform, then write the new
 * pivot position and remember it in written_, the reference for spotting the next move. Rectangles
 * are not cached: rect() walks up through the parents to a root canvas each time it is called.
 */
#include "platform/canvas/rect_transform.h"

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "platform/canvas/canvas.h"
#include "platform/core/game_object.h"

namespace platform {

namespace {
const Canvas* RootCanvasOn(const GameObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->isRoot() ? canvas : nullptr;
}
}  // namespace

glm::vec2 RectTransform::anchoredPosition() const {
    AdoptTransformMove();
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
    AdoptTransformMove();
    anchorMin_ = anchor;
    Reapply();
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
    AdoptTransformMove();
    anchorMax_ = anchor;
    Reapply();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    // The pivot point stays put when both anchors coincide, so the rectangle moves round it: going
    // from 0.5 to 0 at width 100 shifts it 50 units right.
    AdoptTransformMove();
    pivot_ = pivot;
    Reapply();
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
    AdoptTransformMove();
    sizeDelta_ = sizeDelta;
    Reapply();
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    // A pending move must be taken in before the overwrite. Left to Apply, a move of 5 would be
    // added to a new position of 20 and give 25.
    AdoptTransformMove();
    anchoredPosition_ = position;
    Reapply();
}

CanvasRect RectTransform::ParentRect() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        // The canvas is tested first, so its root rectangle wins over a RectTransform on the same
        // object. Objects with neither are passed over.
        if (const Canvas* canvas = RootCanvasOn(t->gameObject())) return canvas->rootRect();
        if (const RectTransform* parent = t->gameObject().GetComponent<RectTransform>()) return parent->rect();
    }
    // With an empty parent the anchors add nothing and the size is sizeDelta alone.
    return {};
}

CanvasRect RectTransform::RectIn(const CanvasRect& parent) const {
    // Anchors 0 and 1 in a parent 400 wide with sizeDelta -20 give 380; a pivot of 0.5 then puts
    // min at -190.
    const glm::vec2 size = (anchorMax_ - anchorMin_) * parent.size + sizeDelta_;
    return {-pivot_ * size, size};
}

CanvasRect RectTransform::rect() const {
    if (const Canvas* canvas = RootCanvasOn(gameObject())) return canvas->rootRect();
    return RectIn(ParentRect());
}

glm::vec2 RectTransform::AnchorReference(const CanvasRect& parent) const {
    const glm::vec2 low = parent.min + anchorMin_ * parent.size;
    const glm::vec2 high = parent.min + anchorMax_ * parent.size;
    return low + (high - low) * pivot_;
}

void RectTransform::AdoptTransformMove() const {
    // Before the first Apply, written_ means nothing, and the Transform's starting position must
    // not count as a move.
    if (!applied_) return;
    const glm::vec2 local(transform().localPosition());
    if (local == written_) return;
    anchoredPosition_ += local - written_;
    written_ = local;
}

void RectTransform::Apply(const CanvasRect& parent) {
    if (RootCanvasOn(gameObject())) return;  // the canvas places its own root
    AdoptTransformMove();
    const glm::vec2 target = AnchorReference(parent) + anchoredPosition_;
    const glm::vec3 local = transform().localPosition();
    if (glm::vec2(local) != target) transform().SetLocalPosition({target, local.z});
    written_ = target;
    applied_ = true;
}

std::array<glm::vec2, 4> RectTransform::GetScreenCorners() const {
    const CanvasRect r = rect();
    const glm::vec2 corners[4] = {r.min, {r.min.x, r.max().y}, r.max(), {r.max().x, r.min.y}};
    std::array<glm::vec2, 4> out;
    for (int i = 0; i < 4; ++i)
        out[static_cast<std::size_t>(i)] = glm::vec2(transform().TransformPoint({corners[i], 0.0f}));
    return out;
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
    return glm::vec2(transform().InverseTransformPoint({screen, 0.0f}));
}

glm::vec2 RectTransform::ScreenToAnchoredPosition(glm::vec2 screen) const {
    const Transform* parent = transform().parent();
    const glm::vec2 inParent = parent ? glm::vec2(parent->InverseTransformPoint({screen, 0.0f})) : screen;
    // Apply solved for the anchored position: it adds this same reference.
    return inParent - AnchorReference(ParentRect());
}

}  // namespace platform
