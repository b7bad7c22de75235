// [PatternTexture] Patterns drawn in code tile without seams, mix their two colours, and come
// from the asset catalogue as repeating textures.
#include "platform/render/pattern_texture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

// The first test samples the coverage function directly and checks, for each listed pattern, that
// opposite edges agree and that neither colour takes over the tile. The second builds a whole
// texture and reads its bytes back, to see that coverage ends up as a mix of the two colours. A
// pattern left out of this array gets no seam check.
constexpr TexturePattern kPatterns[] = {TexturePattern::Stripes, TexturePattern::Checker, TexturePattern::Dots,
                                        TexturePattern::Waves,   TexturePattern::Grid,    TexturePattern::Marble,
                                        TexturePattern::Diamonds};

// A seam shows where a tile's edge does not continue into the next copy's opposite edge.
TEST(PatternTexture, EveryPatternContinuesAcrossTheTilesEdges) {
    for (TexturePattern kind : kPatterns) {
        SCOPED_TRACE(EnumToName(kind));
        PatternTexture pattern;
        pattern.pattern = kind;
        pattern.repeats = 3;
        float covered = 0.0f;
        for (int step = 0; step <= 64; ++step) {
            const float t = static_cast<float>(step) / 64.0f;
            EXPECT_NEAR(PatternCoverage(pattern, 0.0f, t), PatternCoverage(pattern, 1.0f, t), 1e-3f) << "v " << t;
            EXPECT_NEAR(PatternCoverage(pattern, t, 0.0f), PatternCoverage(pattern, t, 1.0f), 1e-3f) << "u " << t;
            // Rows stop at 63/64 because v = 1 repeats v = 0, while t takes both ends: 65 by 64
            // samples.
            for (int row = 0; row < 64; ++row) covered += PatternCoverage(pattern, t, static_cast<float>(row) / 64.0f);
        }
        // With 4160 samples the sum must lie between 208 and 3952, a mean coverage of 0.05 to
        // 0.95.
        EXPECT_GT(covered, 0.05f * 65 * 64) << "the accent shows";
        EXPECT_LT(covered, 0.95f * 65 * 64) << "and the base colour too";
    }
}

TEST(PatternTexture, TexelsMixTheTwoColoursAndTheTextureRepeats) {
    PatternTexture pattern;
    pattern.pattern = TexturePattern::Checker;
    pattern.size = 16;
    pattern.repeats = 2;
    pattern.color = {1.0f, 1.0f, 1.0f, 1.0f};
    pattern.accentColor = {0.0f, 0.0f, 1.0f, 1.0f};
    const auto texture = MakePatternTexture(pattern, "Checker");
    ASSERT_EQ(texture->width(), 16);
    EXPECT_TRUE(texture->repeat);
    bool base = false;
    bool accent = false;
    for (std::size_t i = 0; i < texture->pixels().size(); i += 4) {
        const auto* texel = &texture->pixels()[i];
        // White and blue both have full blue, so a mix keeps 255 here; red alone tells them apart,
        // 255 for pure base and 0 for pure accent.
        EXPECT_EQ(texel[2], 255) << "blue in both colours";
        EXPECT_EQ(texel[3], 255);
        base = base || texel[0] == 255;
        accent = accent || texel[0] == 0;
    }
    EXPECT_TRUE(base && accent);
}

}  // namespace
}  // namespace platform
