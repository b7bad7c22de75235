// The root of an interface tree, drawn over the 3D view in screen space.
//
// Layouts are authored for a reference resolution (1080 x 1920, a 9:16 portrait phone) and
// scaled to the window. matchWidthOrHeight 0 (the default) keeps the reference width: on the
// taller phones of today (18:9 to 20:9) the canvas grows taller, so edge-anchored bars move
// apart and nothing is cut at the sides; 1 keeps the height instead; values between blend the
// two logarithmically.
//
// World space of a root canvas is screen pixels (origin top left, y down): the canvas places its
// Transform at the screen's centre with scale (s, -s, 1), s the scale factor, so that the
// y-up canvas units of its children land on the right pixels and Transform::position() of any
// element is its pivot's screen point.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/canvas/rect_transform.h"
#include "platform/core/component.h"

namespace platform {

class CanvasSystem;

class Canvas final : public Component {
public:
    int sortingOrder = 0;  // canvases draw in ascending order, ties in the order they appeared
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;

    template <class V>
    void fields(V& v) {
        v("sortingOrder", sortingOrder);
        v("referenceResolution", referenceResolution);
        v("matchWidthOrHeight", matchWidthOrHeight);
    }

    void OnEnable() override;
    void OnDisable() override;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas's size in canvas units.
    glm::vec2 size() const;
    // The rectangle of the whole canvas around its centre.
    CanvasRect rootRect() const { return {-0.5f * size(), size()}; }
    // False for a canvas nested in another, which lays out as an ordinary element.
    bool isRoot() const;

private:
    friend class CanvasSystem;

    // Puts the Transform where the screen wants it (see above).
    void PlaceRoot();

    CanvasSystem* system_ = nullptr;  // set while registered
    std::uint64_t serial_ = 0;        // registration order, for stable sorting
};

}  // namespace platform
