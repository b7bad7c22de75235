/*
 * Turns one image into textured quads appended to the caller's list. Populate looks up the sprite,
 * puts colour and texture into a style quad, then picks a path: up to nine cells for a sliced
 * sprite with a border, one quad for a whole image, or AppendFill for a partial one. With a
 * sprite, the quads reach past the rectangle by its padding and the uv widens to match.
 */
#include "platform/canvas/image.h"

#include <algorithm>

#include "platform/canvas/canvas_system.h"

namespace platform {

namespace {

// The rectangle grown by the sprite's padding, with the padded uv: the nominal square then
// fills exactly the given rectangle.
TexturedRect Padded(const CanvasRect& nominal, const Sprite& sprite) {
    // Padding scales with the sprite: at size 96 and padding 8, a 48-unit square grows by 4 units
    // on each side.
    const glm::vec2 pad = nominal.size * (static_cast<float>(sprite.padding) / static_cast<float>(sprite.size));
    const glm::vec2 uvPad = static_cast<float>(sprite.padding) * sprite.texelUv;
    return {nominal.min - pad, nominal.max() + pad, sprite.uvMin - uvPad, sprite.uvMax + uvPad};
}

void AppendSliced(const CanvasRect& rect, const Sprite& sprite, float pixelsPerUnit, const CanvasQuad& style,
                  std::vector<CanvasQuad>& out) {
    const float unitsPerTexel = 1.0f / std::max(pixelsPerUnit, 1e-3f);
    const float pad = static_cast<float>(sprite.padding) * unitsPerTexel;
    // Corners shrink together when the rectangle is smaller than two borders.
    const glm::vec2 border = glm::min(glm::vec2(sprite.border * unitsPerTexel), 0.5f * rect.size);
    const float xs[4] = {rect.min.x - pad, rect.min.x + border.x, rect.max().x - border.x, rect.max().x + pad};
    const float ys[4] = {rect.min.y - pad, rect.min.y + border.y, rect.max().y - border.y, rect.max().y + pad};
    const glm::vec2 uvPad = static_cast<float>(sprite.padding) * sprite.texelUv;
    // The uv border keeps its full width even where the canvas border was shrunk, so a small
    // rectangle squeezes the whole corner rather than cropping it.
    const glm::vec2 uvBorder = sprite.border * sprite.texelUv;
    const float us[4] = {sprite.uvMin.x - uvPad.x, sprite.uvMin.x + uvBorder.x, sprite.uvMax.x - uvBorder.x,
                         sprite.uvMax.x + uvPad.x};
    // Rows run bottom to top; atlas v runs down.
    const float vs[4] = {sprite.uvMax.y + uvPad.y, sprite.uvMax.y - uvBorder.y, sprite.uvMin.y + uvBorder.y,
                         sprite.uvMin.y - uvPad.y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // In a rectangle 10 wide, 8-unit borders are clamped to 5, which leaves the middle
            // column no width, so it is dropped.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            const TexturedRect cell{{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row + 1]},
                                    {us[col + 1], vs[row]}};
            out.push_back(cell.ToQuad(style));
        }
    }
}

}  // namespace

void Image::Populate(CanvasSystem& canvas, const CanvasRect& rect, const glm::vec4& tinted,
                     std::vector<CanvasQuad>& out) {
    const Sprite* found = sprite.empty() ? nullptr : canvas.sprites().Find(sprite);
    CanvasQuad style;
    style.color = tinted;
    style.texture = found ? CanvasTexture::Sprites : CanvasTexture::None;

    // A sliced image with no sprite or no border falls through and is drawn whole.
    if (found && imageType == ImageType::Sliced && found->border > 0.0f) {
        AppendSliced(rect, *found, pixelsPerUnitMultiplier, style, out);
        return;
    }
    CanvasRect nominal = rect;
    if (found && preserveAspect) {
        const float side = std::min(rect.size.x, rect.size.y);
        nominal = {rect.center() - glm::vec2(0.5f * side), glm::vec2(side)};
    }
    const TexturedRect whole = found ? Padded(nominal, *found) : TexturedRect{nominal.min, nominal.max(), {}, {}};
    if (imageType != ImageType::Filled) {
        out.push_back(whole.ToQuad(style));
        return;
    }
    // Bars are measured on the unpadded rectangle, so the padding does not count towards the
    // amount. Only its edges are read, hence the empty uv.
    const TexturedRect inner{nominal.min, nominal.max(), {}, {}};
    AppendFill(whole, inner, {fillMethod, fillOrigin, fillAmount, fillClockwise}, style, out);
}

}  // namespace platform
