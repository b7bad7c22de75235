/*
 * Loads the two faces and fills a single bitmap with their glyphs on demand. GetGlyph looks in its
 * cache first; on a miss it asks the face for a distance field, has the packer find room, copies
 * the pixels in and bumps the version. Face indices are positions in faces_, as FindFace returns
 * them, and lengths are converted from font units to pixels of kBaseSize.
 */
#include "platform/canvas/glyph_atlas.h"

#include <algorithm>
#include <iostream>

namespace platform {

namespace {
// Half as tall as wide: both faces' printable Latin-1 fill about half of it, far more than the
// game's texts need, and every texel is held twice, as pixels here and as the GPU's copy.
constexpr int kAtlasWidth = 2048;
constexpr int kAtlasHeight = 1024;
constexpr int kSpread = static_cast<int>(kAtlasDistanceRange);
}  // namespace

GlyphAtlas::GlyphAtlas(const std::string& fontDirectory) : packer_(kAtlasWidth, kAtlasHeight, 1) {
    struct FaceFile {
        const char* name;
        const char* file;
        int bold;
    };
    // The last value is the index of the bold face in this same array, so the order of entries
    // matters; the bold face names itself.
    const FaceFile files[] = {{"DejaVuSans", "DejaVuSans.ttf", 1}, {"DejaVuSans-Bold", "DejaVuSans-Bold.ttf", 1}};
    for (const FaceFile& f : files) {
        Face face;
        face.name = f.name;
        face.font = std::make_unique<const FontFace>(fontDirectory + "/" + f.file);
        face.bold = f.bold;
        face.scale = face.font->ScaleForSize(kBaseSize);
        face.metrics = {face.font->ascent() * face.scale, face.font->descent() * face.scale,
                        face.font->lineGap() * face.scale};
        faces_.push_back(std::move(face));
    }
    bitmap_.width = kAtlasWidth;
    bitmap_.height = kAtlasHeight;
    // Zero means far outside a shape, so unused texels draw nothing.
    bitmap_.pixels.assign(static_cast<std::size_t>(kAtlasWidth * kAtlasHeight), 0);
    bitmap_.version = 1;
}

GlyphAtlas::~GlyphAtlas() = default;

int GlyphAtlas::FindFace(std::string_view name) const {
    for (std::size_t i = 0; i < faces_.size(); ++i)
        if (faces_[i].name == name) return static_cast<int>(i);
    return -1;
}

// The face index must be valid: FindFace's -1 has to be caught by the caller. The returned
// reference stays good as more glyphs are added.
const Glyph& GlyphAtlas::GetGlyph(int faceIndex, char32_t codepoint) {
    const std::uint64_t key = (static_cast<std::uint64_t>(faceIndex) << 32) | codepoint;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    const Face& face = faces_[static_cast<std::size_t>(faceIndex)];
    Glyph glyph;
    glyph.index = face.font->GlyphIndex(codepoint);
    glyph.advance = static_cast<float>(face.font->Advance(glyph.index)) * face.scale;
    const GlyphField& field = face.font->RasteriseField(glyph.index, kBaseSize, kSpread);
    if (field.width > 0) {
        if (const auto at = packer_.Place(field.width, field.height)) {
            // Copied row by row, as the field's rows are packed tightly while the atlas's are
            // kAtlasWidth apart.
            for (int y = 0; y < field.height; ++y)
                std::copy_n(field.pixels.begin() + y * field.width, field.width,
                            bitmap_.pixels.begin() + (at->y + y) * kAtlasWidth + at->x);
            ++bitmap_.version;
            const glm::vec2 size(kAtlasWidth, kAtlasHeight);
            // A 32 x 40 field placed at (512, 256) gets uv from (0.25, 0.25) to about (0.266,
            // 0.289).
            glyph.uvMin = glm::vec2(*at) / size;
            glyph.uvMax = glm::vec2(*at + glm::ivec2(field.width, field.height)) / size;
            glyph.offset = field.offset;
            glyph.size = {static_cast<float>(field.width), static_cast<float>(field.height)};
        } else if (!reportedFull_) {
            // Reported once only. The glyph keeps its advance but has zero size, and is cached
            // that way, so it is not tried again.
            reportedFull_ = true;
            std::cerr << "glyph atlas full: further new glyphs draw blank\n";
        }
    }
    return glyphs_.emplace(key, glyph).first->second;
}

float GlyphAtlas::Kerning(int faceIndex, const Glyph& glyph, const Glyph& next) const {
    const Face& face = faces_[static_cast<std::size_t>(faceIndex)];
    return static_cast<float>(face.font->Kerning(glyph.index, next.index)) * face.scale;
}

}  // namespace platform
