// [GlyphAtlas] Room for every character the game's texts can hold.
#include <gtest/gtest.h>

#include "platform/canvas/glyph_atlas.h"

using namespace platform;

namespace {

// Printable ASCII and Latin-1 in both faces: far more than the game's texts use, so a smaller
// atlas never starts drawing blanks mid-game.
TEST(GlyphAtlas, EveryPrintableLatinCharacterOfBothFacesFits) {
    GlyphAtlas atlas;
    for (const char* faceName : {"DejaVuSans", "DejaVuSans-Bold"}) {
        const int face = atlas.FindFace(faceName);
        ASSERT_GE(face, 0) << faceName;
        for (char32_t c = 0x21; c <= 0xFF; ++c) {
            if (c >= 0x7F && c <= 0xA0) continue;  // controls and the no-break space: nothing to draw
            if (c == 0xAD) continue;               // the soft hyphen draws nothing
            const Glyph& glyph = atlas.GetGlyph(face, c);
            EXPECT_GT(glyph.size.x, 0.0f) << faceName << " U+" << std::hex << static_cast<unsigned>(c);
            EXPECT_LE(glyph.uvMax.x, 1.0f);
            EXPECT_LE(glyph.uvMax.y, 1.0f);
        }
    }
}

}  // namespace
