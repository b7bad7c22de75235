// Lays a (rich) text out in a box: runs of one style, word wrap, line spacing and alignment,
// into glyph quads that sample the glyph atlas. Used by interface texts and by 3D text.
//
// Box and quads are in the text's local units with y up; the box is given by its bottom-left
// corner and size. A layout object keeps its buffers, so laying out again allocates nothing
// once they have grown.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/canvas/glyph_atlas.h"
#include "platform/canvas/rich_text.h"
#include "platform/resources/enum_names.h"

namespace platform {

// Where the block of lines sits in its box.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
constexpr auto EnumNames(TextAnchor) {
    using N = EnumName<TextAnchor>;
    return std::array{N{TextAnchor::UpperLeft, "UpperLeft"},     N{TextAnchor::UpperCenter, "UpperCenter"},
                      N{TextAnchor::UpperRight, "UpperRight"},   N{TextAnchor::MiddleLeft, "MiddleLeft"},
                      N{TextAnchor::MiddleCenter, "MiddleCenter"}, N{TextAnchor::MiddleRight, "MiddleRight"},
                      N{TextAnchor::LowerLeft, "LowerLeft"},     N{TextAnchor::LowerCenter, "LowerCenter"},
                      N{TextAnchor::LowerRight, "LowerRight"}};
}

struct TextSettings {
    int face = 0;
    float size = 40.0f;  // the em square in local units
    glm::vec4 color{1.0f};
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = true;  // break lines at spaces (inside long words if need be) to fit the width
    bool richText = true;
    float lineSpacing = 1.0f;
};

struct GlyphQuad {
    glm::vec2 min{0.0f};  // bottom-left
    glm::vec2 max{0.0f};  // top-right
    glm::vec2 uvMin{0.0f};  // uv of the top-left corner (atlas v runs down)
    glm::vec2 uvMax{0.0f};  // uv of the bottom-right corner
    glm::vec4 color{1.0f};
};

class TextLayout {
public:
    void Layout(GlyphAtlas& atlas, std::string_view text, const TextSettings& settings, glm::vec2 boxMin,
                glm::vec2 boxSize);

    const std::vector<GlyphQuad>& quads() const { return quads_; }
    // Width of the widest line and height of the block of lines.
    glm::vec2 extent() const { return extent_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }

private:
    struct Item {
        const Glyph* glyph;
        int face;
        float scale;
        glm::vec4 color;
        float x;  // pen position from the start of its line
        bool space;
        bool newline;
    };
    struct Line {
        int begin;
        int end;
        float width;
        float ascent;
        float height;  // baseline-to-baseline distance to this line from the one above
        float descent;
    };

    void BreakLines(GlyphAtlas& atlas, const TextSettings& settings, float width);
    void MeasureLine(Line& line, GlyphAtlas& atlas, const TextSettings& settings) const;

    std::vector<TextRun> runs_;
    std::vector<Item> items_;
    std::vector<Line> lines_;
    std::vector<GlyphQuad> quads_;
    glm::vec2 extent_{0.0f};
};

}  // namespace platform
