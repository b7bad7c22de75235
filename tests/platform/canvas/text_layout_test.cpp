/*
 * Checks how TextLayout breaks text into lines, aligns the block in its box and applies size and
 * bold tags. Each test lays text out again in the same TextLayout and reads its line count, extent
 * and glyph quads. The atlas is shared by the suite, while layout and settings are new for each
 * test, so changed settings don't leak into the next one.
 */
#include "platform/canvas/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite; the matching teardown deletes the atlas after
    // the last.
    static void SetUpTestSuite() { atlas = new GlyphAtlas(); }
    static void TearDownTestSuite() { delete atlas; }

    // Bounds of the glyph quads: min x, max x.
    static std::pair<float, float> Span(const TextLayout& layout) {
        float lo = 1e9f, hi = -1e9f;
        for (const GlyphQuad& q : layout.quads()) {
            lo = std::min(lo, q.min.x);
            hi = std::max(hi, q.max.x);
        }
        return {lo, hi};
    }

    static GlyphAtlas* atlas;
    TextLayout layout;
    TextSettings settings;
};
GlyphAtlas* TextLayoutTest::atlas = nullptr;

TEST_F(TextLayoutTest, WrapsAtSpacesAndInsideWordsTooLongForALine) {
    // A box far wider than the text gives the unbroken width, from which the narrower box below is
    // derived.
    layout.Layout(*atlas, "Remaining moves: 3", settings, {0, 0}, {10000, 100});
    EXPECT_EQ(layout.lineCount(), 1);
    const float oneLine = layout.extent().x;

    layout.Layout(*atlas, "Remaining moves: 3", settings, {0, 0}, {oneLine * 0.75f, 100});
    EXPECT_EQ(layout.lineCount(), 2);
    EXPECT_LE(layout.extent().x, oneLine * 0.75f);
    // 9 + 6 + 1 visible characters; neither space yields a quad.
    EXPECT_EQ(layout.quads().size(), 16u);  // the space at the break draws nothing

    // There is no space to break at, so the word itself must be split to stay within 60.
    layout.Layout(*atlas, "Unbreakable", settings, {0, 0}, {60, 100});
    EXPECT_GT(layout.lineCount(), 2);
    EXPECT_LE(layout.extent().x, 60.0f);

    settings.wordWrap = false;
    layout.Layout(*atlas, "Remaining moves: 3", settings, {0, 0}, {50, 100});
    EXPECT_EQ(layout.lineCount(), 1);

    // Wrapping is still off, so only the newlines break lines. The empty line between two of them
    // counts, which makes four.
    layout.Layout(*atlas, "one\ntwo\n\nfour", settings, {0, 0}, {1000, 100});
    EXPECT_EQ(layout.lineCount(), 4);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInItsBox) {
    const glm::vec2 boxMin{100, 200}, boxSize{600, 300};
    settings.alignment = TextAnchor::UpperLeft;
    layout.Layout(*atlas, "Continue", settings, boxMin, boxSize);
    const float width = layout.extent().x;
    const auto [left, leftEnd] = Span(layout);
    EXPECT_NEAR(left, boxMin.x, 5.0f);  // within the first glyph's side bearing

    settings.alignment = TextAnchor::MiddleCenter;
    layout.Layout(*atlas, "Continue", settings, boxMin, boxSize);
    const auto [centre, centreEnd] = Span(layout);
    // Comparing two positions of the same text cancels the side bearing: centring moves it by half
    // the free width, and right alignment below by all of it.
    EXPECT_NEAR(centre - left, 0.5f * (boxSize.x - width), 1e-3f);
    float top = -1e9f, bottom = 1e9f;
    for (const GlyphQuad& q : layout.quads()) {
        top = std::max(top, q.max.y);
        bottom = std::min(bottom, q.min.y);
    }
    // The tolerance is needed because the ink is not centred in its line: "Continue" has tall
    // letters but none that reach below the baseline.
    EXPECT_NEAR(0.5f * (top + bottom), boxMin.y + 0.5f * boxSize.y, 0.25f * settings.size);

    settings.alignment = TextAnchor::LowerRight;
    layout.Layout(*atlas, "Continue", settings, boxMin, boxSize);
    const auto [right, rightEnd] = Span(layout);
    EXPECT_NEAR(right - left, boxSize.x - width, 1e-3f);
    for (const GlyphQuad& q : layout.quads()) EXPECT_GE(q.min.y, boxMin.y - 0.5f * settings.size);
}

TEST_F(TextLayoutTest, SizeTagsScaleGlyphsAndBoldUsesTheBoldFace) {
    layout.Layout(*atlas, "W", settings, {0, 0}, {1000, 1000});
    const float plain = layout.extent().x;
    layout.Layout(*atlas, "<size=80>W</size>", settings, {0, 0}, {1000, 1000});
    // Twice the width only while the default size in TextSettings is 40.
    EXPECT_NEAR(layout.extent().x, 2.0f * plain, 1e-3f);
    layout.Layout(*atlas, "<b>W</b>", settings, {0, 0}, {1000, 1000});
    EXPECT_GT(layout.extent().x, plain);  // DejaVu Sans Bold is wider
}

}  // namespace
}  // namespace platform
