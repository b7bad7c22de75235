// One engine's fonts and their glyph atlas (the canvas system owns them), shared by interface
// texts and the renderer's 3D text. Nothing of it is shared between engines.
//
// Glyphs are rasterised as distance fields at one base size the first time a text needs them,
// so any size draws from the same texels. The atlas never moves a glyph once placed (uv stay
// valid); its version changes with every glyph added.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/canvas/atlas_packer.h"
#include "platform/canvas/canvas_draw_list.h"
#include "platform/canvas/font_face.h"

namespace platform {

// Where glyph metrics sit, in pixels of kBaseSize; scale by size / kBaseSize.
struct Glyph {
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    glm::vec2 offset{0.0f};  // top-left of the quad from the pen on the baseline, y down
    glm::vec2 size{0.0f};    // quad size; zero for blank glyphs
    float advance = 0.0f;
    int index = 0;           // glyph index in its face, for kerning
};

struct FaceMetrics {
    float ascent = 0.0f;   // pixels of kBaseSize above the baseline
    float descent = 0.0f;  // below it, negative
    float lineGap = 0.0f;
};

class GlyphAtlas {
public:
    static constexpr float kBaseSize = 48.0f;
    static constexpr const char* kDefaultFontDirectory = "/usr/share/fonts/truetype/dejavu";

    // Loads the DejaVu faces: "DejaVuSans" (bold: "DejaVuSans-Bold") and "DejaVuSans-Bold".
    explicit GlyphAtlas(const std::string& fontDirectory = kDefaultFontDirectory);
    ~GlyphAtlas();

    // -1 for an unknown face name.
    int FindFace(std::string_view name) const;
    // The bold face of a face's family (itself when it is bold).
    int BoldOf(int face) const { return faces_[static_cast<std::size_t>(face)].bold; }
    const FaceMetrics& metrics(int face) const { return faces_[static_cast<std::size_t>(face)].metrics; }

    // Rasterises on first use. A codepoint the face lacks gets the face's missing-glyph box.
    const Glyph& GetGlyph(int face, char32_t codepoint);
    float Kerning(int face, const Glyph& glyph, const Glyph& next) const;

    const AtlasBitmap& bitmap() const { return bitmap_; }

private:
    struct Face {
        std::string name;
        std::unique_ptr<const FontFace> font;
        int bold = 0;
        FaceMetrics metrics;
        float scale = 0.0f;  // font units to pixels of kBaseSize
    };

    std::vector<Face> faces_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;  // key: face << 32 | codepoint
    AtlasBitmap bitmap_;
    AtlasPacker packer_;
    bool reportedFull_ = false;
};

}  // namespace platform
