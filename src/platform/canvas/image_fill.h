// The part of an image that a fill amount shows: a bar growing from one side, or a pie slice
// sweeping round the centre. The result is at most four convex quads.
#pragma once

#include <array>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/canvas/canvas_draw_list.h"
#include "platform/resources/enum_names.h"

namespace platform {

enum class FillMethod { Horizontal, Vertical, Radial360 };
constexpr auto EnumNames(FillMethod) {
    return std::array{EnumName<FillMethod>{FillMethod::Horizontal, "Horizontal"},
                      EnumName<FillMethod>{FillMethod::Vertical, "Vertical"},
                      EnumName<FillMethod>{FillMethod::Radial360, "Radial360"}};
}

// An axis-aligned rectangle in canvas units (y up) and the atlas uv it shows; uvMin belongs to
// the top-left corner, uvMax to the bottom-right one.
struct TexturedRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};

    glm::vec2 UvAt(glm::vec2 p) const;
    // A quad with corners inside this rectangle, textured as the rectangle is.
    CanvasQuad QuadOf(const glm::vec2 (&corners)[4], const CanvasQuad& style) const;
    // The whole rectangle as one quad with the style (colour, texture) of style.
    CanvasQuad ToQuad(const CanvasQuad& style) const;
};

struct FillSettings {
    FillMethod method = FillMethod::Radial360;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: the start direction,
    // 0 bottom, 1 right, 2 top, 3 left.
    int origin = 0;
    float amount = 1.0f;
    bool clockwise = true;  // Radial360 only
};

// Appends the filled part of rect. amount is measured on nominal, the rectangle that counts as
// the image (rect may reach beyond it, by the padding a distance field keeps round a sprite).
void AppendFill(const TexturedRect& rect, const TexturedRect& nominal, const FillSettings& fill,
                const CanvasQuad& style, std::vector<CanvasQuad>& out);

}  // namespace platform
