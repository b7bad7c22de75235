// What the interface canvas draws in one frame, independent of any graphics API.
//
// Coordinates are screen pixels with the origin at the top left of the window, x right, y down
// (the same space as the input module's pointer positions). Quads come back to front: draw them
// in order with straight-alpha blending (src alpha, one minus src alpha), no depth test and no
// face culling (fills and mirrored elements wind either way).
//
// Both atlases are single-channel signed distance fields, one byte per texel: 128 (0.5) is the
// shape's edge, larger values lie inside, and one unit of the stored value spans
// kAtlasDistanceRange texels on each side of the edge. A shader turns distance into coverage
// with a screen-space width, e.g. `float w = fwidth(d); a = smoothstep(0.5 - w, 0.5 + w, d);`,
// which keeps icons and glyphs crisp at any size, rotation and scale. Outline and shadow effects
// are already expanded into extra quads drawn before their graphic, so the shader needs no
// effect state.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace platform {

// Texels from the edge at which a distance field saturates (to 0 outside, 255 inside).
inline constexpr float kAtlasDistanceRange = 8.0f;

// Which bitmap a quad samples.
enum class CanvasTexture : std::uint8_t {
    None,     // a solid colour; uv is unused
    Sprites,  // the sprite atlas (icons, circles, rounded boxes)
    Glyphs,   // the glyph atlas (text)
};

// A CPU-side distance-field atlas the renderer mirrors in a texture (GL_R8 on ES 3.0).
struct AtlasBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height bytes, top row first, no row padding
    // Changes whenever the pixels or the size change; re-upload when it differs from the
    // version last uploaded.
    std::uint32_t version = 0;
};

struct CanvasVertex {
    glm::vec2 position{0.0f};  // screen pixels
    glm::vec2 uv{0.0f};        // 0..1 over the atlas, v down (row 0 is v = 0)
};

// A convex quad: two triangles (0, 1, 2) and (0, 2, 3). Radial fills and rotated elements use
// arbitrary corners, so do not assume an axis-aligned rectangle.
struct CanvasQuad {
    CanvasVertex vertices[4];
    glm::vec4 color{1.0f};  // straight RGBA, already multiplied by group alpha and button tint
    CanvasTexture texture = CanvasTexture::None;
};

struct CanvasDrawList {
    glm::ivec2 screenSize{0};
    std::vector<CanvasQuad> quads;  // back to front
    const AtlasBitmap* sprites = nullptr;
    const AtlasBitmap* glyphs = nullptr;
};

}  // namespace platform
