/*
 * Checks the shared sprite atlas by reading its texels directly. Values above 128 count as inside
 * a shape and lower ones as outside. The tests look each sprite up by name and step through its
 * cell in whole texels from uvMin.
 */
#include "platform/canvas/sprite_atlas.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// Reads the nearest texel without blending. Both coordinates must be at least 0 and below 1: a
// value of 1 would give an index one past the row or column.
std::uint8_t At(const AtlasBitmap& bitmap, glm::vec2 uv) {
    const int x = static_cast<int>(uv.x * static_cast<float>(bitmap.width));
    const int y = static_cast<int>(uv.y * static_cast<float>(bitmap.height));
    return bitmap.pixels[static_cast<std::size_t>(y * bitmap.width + x)];
}

TEST(SpriteAtlas, EveryIconIsAShapeInsideItsCell) {
    const SpriteAtlas& atlas = SpriteAtlas::Shared();
    const AtlasBitmap& bitmap = atlas.bitmap();
    for (const char* name : {"coin", "gem", "hand", "settings", "sound_on", "sound_off", "vibration_on",
                             "vibration_off", "restart", "skip", "video", "shop", "tick", "arrow_left",
                             "arrow_right", "arrow_up", "lock", "star", "circle", "rounded_rect", "sunburst"}) {
        SCOPED_TRACE(name);
        const Sprite* sprite = atlas.Find(name);
        ASSERT_NE(sprite, nullptr);
        int inside = 0, texels = 0;
        for (int y = 0; y < sprite->size; ++y)
            for (int x = 0; x < sprite->size; ++x, ++texels)
                if (At(bitmap, sprite->uvMin + (glm::vec2(x, y) + 0.5f) * sprite->texelUv) > 128) ++inside;
        // More than a twentieth but not all of the cell must be inside, which rules out both a
        // blank cell and a solid block.
        EXPECT_GT(inside, texels / 20);
        EXPECT_LT(inside, texels);
        // The outermost ring of padding lies outside every shape.
        EXPECT_EQ(At(bitmap, sprite->uvMin - (static_cast<float>(sprite->padding) - 0.5f) * sprite->texelUv), 0);
    }
    EXPECT_EQ(atlas.Find("no_such_icon"), nullptr);
}

// The field falls steadily across an edge, which is what keeps it sharp when scaled.
TEST(SpriteAtlas, CircleFieldCrossesHalfwayOnItsEdge) {
    const SpriteAtlas& atlas = SpriteAtlas::Shared();
    const Sprite& circle = *atlas.Find("circle");
    const float y = circle.uvMin.y + 0.5f * static_cast<float>(circle.size) * circle.texelUv.y;
    // Below the smallest byte, so a first value of 0 still counts as rising.
    int previous = -1;
    // Nine texel centres along the middle row, four left of the edge and five from it inwards. The
    // edge itself lies between x = -1 and x = 0. As each value must exceed the last, the field may
    // not reach its limit within this stretch.
    for (int x = -4; x <= 4; ++x) {
        const int value = At(atlas.bitmap(), {circle.uvMin.x + (static_cast<float>(x) + 0.5f) * circle.texelUv.x, y});
        EXPECT_GT(value, previous);  // rising from outside the left edge inwards
        previous = value;
        if (x == -1) {
            EXPECT_LT(value, 128);
        }
        if (x == 0) {
            EXPECT_GT(value, 128);
        }
    }
}

}  // namespace
}  // namespace platform
