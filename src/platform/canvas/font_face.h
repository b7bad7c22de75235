// One TrueType face (stb_truetype): metrics, advances, kerning and distance-field glyphs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

namespace platform {

// A glyph rasterised as a distance field at some pixel size.
struct GlyphField {
    int width = 0;
    int height = 0;
    glm::vec2 offset{0.0f};  // top-left of the bitmap from the pen on the baseline, y down
    std::vector<std::uint8_t> pixels;
};

class FontFace {
public:
    // Throws std::runtime_error when the file cannot be read or is not a font.
    explicit FontFace(const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Multiplier from font units to pixels for a font size (the em square) in pixels.
    float ScaleForSize(float emPixels) const;
    // Vertical metrics in font units: ascent above the baseline (positive), descent below it
    // (negative), and the gap between lines.
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    int lineGap() const { return lineGap_; }

    // 0 when the face has no glyph for the codepoint.
    int GlyphIndex(char32_t codepoint) const;
    int Advance(int glyph) const;  // font units
    int Kerning(int glyph, int next) const;  // font units
    // A distance field with spread texels of padding, in the atlas convention (128 on the edge,
    // one value step per 1 / (2 * spread) texel). Empty for blank glyphs such as the space.
    // Rasterising costs a millisecond or two, so each field is made once and kept.
    const GlyphField& RasteriseField(int glyph, float emPixels, int spread) const;

private:
    struct Impl;
    std::vector<unsigned char> data_;
    std::unique_ptr<Impl> impl_;
    int ascent_ = 0;
    int descent_ = 0;
    int lineGap_ = 0;
    mutable std::unordered_map<std::uint64_t, GlyphField> fields_;
};

}  // namespace platform
