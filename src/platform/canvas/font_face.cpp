/*
 * Wraps one stb_truetype face: the constructor loads the file and reads its vertical metrics, and
 * the other methods query glyphs by the index that GlyphIndex returns. Metrics stay in font units
 * until multiplied by ScaleForSize, while RasteriseField works in pixels and caches its results.
 */
#include "platform/canvas/font_face.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <stb/stb_truetype.h>

namespace platform {

struct FontFace::Impl {
    stbtt_fontinfo info;
};

FontFace::FontFace(const std::string& path) : impl_(std::make_unique<Impl>()) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read font " + path);
    data_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // stb keeps a pointer into data_ instead of copying it, so the bytes must stay unchanged while
    // the face lives.
    if (data_.empty() || !stbtt_InitFont(&impl_->info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0)))
        throw std::runtime_error("not a TrueType font: " + path);
    stbtt_GetFontVMetrics(&impl_->info, &ascent_, &descent_, &lineGap_);
}

FontFace::~FontFace() = default;

float FontFace::ScaleForSize(float emPixels) const { return stbtt_ScaleForMappingEmToPixels(&impl_->info, emPixels); }

int FontFace::GlyphIndex(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
}

int FontFace::Advance(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &bearing);
    return advance;
}

int FontFace::Kerning(int glyph, int next) const { return stbtt_GetGlyphKernAdvance(&impl_->info, glyph, next); }

const GlyphField& FontFace::RasteriseField(int glyph, float emPixels, int spread) const {
    // Glyph from bit 40, spread in bits 32 to 39, the size's float bits below; a spread must stay
    // under 256 to keep clear of the glyph.
    const std::uint64_t key = (static_cast<std::uint64_t>(glyph) << 40) ^
                              (static_cast<std::uint64_t>(spread) << 32) ^ std::bit_cast<std::uint32_t>(emPixels);
    // The entry is made before rasterising, so a blank glyph is remembered as an empty field.
    // References to entries survive later insertions.
    auto [it, added] = fields_.try_emplace(key);
    GlyphField& field = it->second;
    if (!added) return field;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // A spread of 8 gives 16 per texel, so 128 at the edge falls to 0 eight texels outside.
    const float valuePerTexel = 128.0f / static_cast<float>(spread);
    unsigned char* bitmap = stbtt_GetGlyphSDF(&impl_->info, ScaleForSize(emPixels), glyph, spread, 128,
                                              valuePerTexel, &w, &h, &xoff, &yoff);
    if (!bitmap) return field;
    field.width = w;
    field.height = h;
    field.offset = {static_cast<float>(xoff), static_cast<float>(yoff)};
    field.pixels.resize(static_cast<std::size_t>(w * h));
    std::memcpy(field.pixels.data(), bitmap, field.pixels.size());
    stbtt_FreeSDF(bitmap, nullptr);
    return field;
}

}  // namespace platform
