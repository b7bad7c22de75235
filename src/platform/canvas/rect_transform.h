// The layout rectangle of an interface object: anchors, pivot, anchored position and size,
// relative to the parent's rectangle. The object's Transform carries rotation and scale, and
// its local position is kept equal to the pivot's place in the parent's rectangle, so tweens
// and code that move the Transform move the element too (the move is taken into the anchored
// position). Canvas units have y up, like the anchors: (0, 0) is the parent's bottom left.
#pragma once

#include <array>

#include <glm/vec2.hpp>

#include "platform/core/component.h"

namespace platform {

struct CanvasRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + 0.5f * size; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

class RectTransform final : public Component {
public:
    template <class V>
    void fields(V& v) {
        v("anchorMin", anchorMin_);
        v("anchorMax", anchorMax_);
        v("anchoredPosition", anchoredPosition_);
        v("sizeDelta", sizeDelta_);
        v("pivot", pivot_);
    }

    // From here on, moves of the Transform count as moves of the element.
    void Awake() override { Reapply(); }

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    // Includes moves made through the Transform since the last layout.
    glm::vec2 anchoredPosition() const;
    void SetAnchorMin(glm::vec2 anchor);
    void SetAnchorMax(glm::vec2 anchor);
    void SetPivot(glm::vec2 pivot);
    void SetSizeDelta(glm::vec2 sizeDelta);
    void SetAnchoredPosition(glm::vec2 position);

    // This element's rectangle in its own units, relative to its pivot.
    CanvasRect rect() const;
    // Corners in screen pixels: bottom left, top left, top right, bottom right.
    std::array<glm::vec2, 4> GetScreenCorners() const;
    // A screen point (pixels, origin top left) in this element's own units.
    glm::vec2 ScreenToLocal(glm::vec2 screen) const;
    bool ContainsScreenPoint(glm::vec2 screen) const { return rect().Contains(ScreenToLocal(screen)); }
    // The anchored position that would put this element's pivot at a screen point.
    glm::vec2 ScreenToAnchoredPosition(glm::vec2 screen) const;

private:
    friend class CanvasSystem;

    // The rectangle this element lays out in (its parent's), in the parent's units.
    CanvasRect ParentRect() const;
    CanvasRect RectIn(const CanvasRect& parent) const;
    glm::vec2 AnchorReference(const CanvasRect& parent) const;
    // Takes a move of the Transform into the anchored position.
    void AdoptTransformMove() const;
    // Writes the pivot's place in the parent's rectangle to the Transform.
    void Apply(const CanvasRect& parent);
    void Reapply() { Apply(ParentRect()); }

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    mutable glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
    glm::vec2 pivot_{0.5f};
    mutable glm::vec2 written_{0.0f};  // the local position last written to the Transform
    mutable bool applied_ = false;     // written_ is valid
};

}  // namespace platform
