/*
 * Each shape works out how much of every pixel near it is covered and hands that to Blend, which
 * does the clipping and mixing for rectangles, lines, dots and text alike. Shapes may therefore
 * run off the picture and give coverages outside 0 to 1. Only the pixels are kept, so what is
 * drawn later lies over what was drawn before.
 */
#include "tools/curve_plot.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/canvas/font_face.h"
#include "platform/canvas/glyph_atlas.h"

namespace ballroute {
namespace {

// Text uses this both to make a glyph's field and to turn its values back into coverage, so the
// two uses must agree.
constexpr int kFieldSpread = 4;

}  // namespace

PlotCanvas::PlotCanvas(int width, int height, glm::u8vec4 background)
    : font_(std::make_unique<platform::FontFace>(std::string(platform::GlyphAtlas::kDefaultFontDirectory) +
                                                 "/DejaVuSans.ttf")) {
    image_.width = width;
    image_.height = height;
    image_.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < image_.rgba.size(); i += 4)
        for (int c = 0; c < 4; ++c) image_.rgba[i + static_cast<std::size_t>(c)] = background[c];
}

// Defined here because unique_ptr needs the complete FontFace to delete it, and the header only
// declares that class.
PlotCanvas::~PlotCanvas() = default;

void PlotCanvas::Blend(int x, int y, glm::u8vec4 colour, float coverage) {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height || coverage <= 0.0f) return;
    const float a = std::min(1.0f, coverage) * static_cast<float>(colour.a) / 255.0f;
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) + static_cast<std::size_t>(x)) * 4;
    for (int c = 0; c < 3; ++c) {
        // For 255 underneath, 40 on top and a = 0.5 the result is 147.5, stored as 148.
        const float under = image_.rgba[i + static_cast<std::size_t>(c)];
        image_.rgba[i + static_cast<std::size_t>(c)] =
            static_cast<std::uint8_t>(std::lround(under + (static_cast<float>(colour[c]) - under) * a));
    }
    image_.rgba[i + 3] = 255;
}

// The corners may come in either order. They are cut to whole pixels and the far edge is left out:
// x from 2 to 5 fills 2, 3 and 4.
void PlotCanvas::Rect(glm::vec2 from, glm::vec2 to, glm::u8vec4 colour) {
    for (int y = static_cast<int>(std::min(from.y, to.y)); y < static_cast<int>(std::max(from.y, to.y)); ++y)
        for (int x = static_cast<int>(std::min(from.x, to.x)); x < static_cast<int>(std::max(from.x, to.x)); ++x)
            Blend(x, y, colour, 1.0f);
}

void PlotCanvas::Line(glm::vec2 from, glm::vec2 to, float thickness, glm::u8vec4 colour, float dash) {
    const glm::vec2 d = to - from;
    const float length = glm::length(d);
    const float half = thickness * 0.5f;
    const int x0 = static_cast<int>(std::floor(std::min(from.x, to.x) - half - 1));
    const int x1 = static_cast<int>(std::ceil(std::max(from.x, to.x) + half + 1));
    const int y0 = static_cast<int>(std::floor(std::min(from.y, to.y) - half - 1));
    const int y1 = static_cast<int>(std::ceil(std::max(from.y, to.y) + half + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // The nearest place on the segment, 0 at from and 1 at to. The clamp gives round ends,
            // and a line of no length becomes a dot instead of a division by zero.
            const float t = length > 0.0f ? std::clamp(glm::dot(p - from, d) / (length * length), 0.0f, 1.0f) : 0.0f;
            // With dash 8 the first 8 pixels are drawn, the next 8 skipped, and so on from the
            // start of the line.
            if (dash > 0.0f && std::fmod(t * length, 2.0f * dash) > dash) continue;
            const float distance = glm::length(p - (from + t * d));
            // At thickness 2 a pixel is full up to 0.5 from the middle line, half covered at 1 and
            // untouched from 1.5.
            Blend(x, y, colour, half + 0.5f - distance);
        }
}

void PlotCanvas::Dot(glm::vec2 centre, float radius, glm::u8vec4 colour, bool hollow) {
    for (int y = static_cast<int>(centre.y - radius - 2); y <= static_cast<int>(centre.y + radius + 2); ++y)
        for (int x = static_cast<int>(centre.x - radius - 2); x <= static_cast<int>(centre.x + radius + 2); ++x) {
            const float distance =
                glm::length(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - centre);
            // The hollow form also fades inwards: at radius 7 the ring is full from 5 to 6.5 and
            // gone at 4, and whatever lies under the middle stays visible.
            const float outside = radius + 0.5f - distance;
            Blend(x, y, colour, hollow ? std::min(outside, 2.0f - std::fabs(distance - radius + 1.0f)) : outside);
        }
}

float PlotCanvas::TextWidth(const std::string& text, float size) const {
    const float scale = font_->ScaleForSize(size);
    float width = 0.0f;
    for (char c : text) width += static_cast<float>(font_->Advance(font_->GlyphIndex(static_cast<unsigned char>(c)))) * scale;
    return width;
}

void PlotCanvas::Text(const std::string& text, glm::vec2 at, float size, glm::u8vec4 colour, float anchor) {
    const float scale = font_->ScaleForSize(size);
    float pen = at.x - anchor * TextWidth(text, size);
    for (char c : text) {
        const int glyph = font_->GlyphIndex(static_cast<unsigned char>(c));
        const platform::GlyphField& field = font_->RasteriseField(glyph, size, kFieldSpread);
        // Only the glyph's place is rounded. The pen keeps its fraction, so rounding errors do not
        // add up along the text.
        const int left = static_cast<int>(std::lround(pen + field.offset.x));
        const int top = static_cast<int>(std::lround(at.y + field.offset.y));
        for (int y = 0; y < field.height; ++y)
            for (int x = 0; x < field.width; ++x) {
                // 128 is the edge; one value step per 1 / (2 * spread) texel.
                const float value = field.pixels[static_cast<std::size_t>(y * field.width + x)];
                // A value of 112 gives 0, 128 gives 0.5 and 144 gives 1, so the edge is about one
                // pixel soft.
                Blend(left + x, top + y, colour, (value - 128.0f) / (128.0f / kFieldSpread) + 0.5f);
            }
        pen += static_cast<float>(font_->Advance(glyph)) * scale;
    }
}

}  // namespace ballroute
