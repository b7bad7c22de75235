/*
 * Builds one bitmap that holds a distance field for each built-in and pattern sprite. The
 * constructor first packs a padded square cell per shape, one after another, and records its uv
 * rectangle; only then do the parallel rows write texels, as they need every place to be known.
 * Shapes, places and sprites share one index. Lookups by name then read the finished list.
 */
#include "platform/canvas/sprite_atlas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/canvas/atlas_packer.h"
#include "platform/canvas/pattern_sprites.h"
#include "platform/canvas/sprite_set.h"
#include "platform/core/parallel_for.h"

namespace platform {

namespace {
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasHeight = 1024;
// The field falls to 0 at this distance outside an edge, so a shape that touches its nominal
// square still fades out fully within its cell.
constexpr int kPadding = static_cast<int>(kAtlasDistanceRange);
}  // namespace

SpriteAtlas::SpriteAtlas() {
    bitmap_.width = kAtlasWidth;
    bitmap_.height = kAtlasHeight;
    bitmap_.pixels.assign(static_cast<std::size_t>(kAtlasWidth * kAtlasHeight), 0);
    bitmap_.version = 1;
    AtlasPacker packer(kAtlasWidth, kAtlasHeight, 2);

    // Places every sprite, then fills their cells (apart from each other) on several cores: the
    // distance fields are a large share of the game's start-up work.
    std::vector<SpriteShape> shapes(BuiltInSprites().begin(), BuiltInSprites().end());
    shapes.insert(shapes.end(), PatternSprites().begin(), PatternSprites().end());
    std::vector<glm::ivec2> places;
    places.reserve(shapes.size());
    for (const SpriteShape& shape : shapes) {
        const int cell = shape.size + 2 * kPadding;
        const auto at = packer.Place(cell, cell);
        if (!at) throw std::logic_error("sprite atlas too small for the built-in sprites");
        places.push_back(*at);
        Sprite sprite;
        sprite.name = std::string(shape.name);
        sprite.uvMin = glm::vec2(at->x + kPadding, at->y + kPadding) / glm::vec2(kAtlasWidth, kAtlasHeight);
        sprite.uvMax = glm::vec2(at->x + kPadding + shape.size, at->y + kPadding + shape.size) /
                       glm::vec2(kAtlasWidth, kAtlasHeight);
        sprite.texelUv = 1.0f / glm::vec2(kAtlasWidth, kAtlasHeight);
        sprite.size = shape.size;
        sprite.padding = kPadding;
        sprite.border = shape.border;
        sprites_.push_back(std::move(sprite));
    }
    // A piece is one row of one cell, so that the large sprites spread over the cores too.
    std::vector<std::pair<std::size_t, int>> rows;
    for (std::size_t i = 0; i < shapes.size(); ++i)
        for (int y = 0; y < shapes[i].size + 2 * kPadding; ++y) rows.emplace_back(i, y);
    // Each piece writes one row of its own cell, so no lock is needed. The distance functions run
    // on several threads at once and must keep no shared state.
    ParallelFor(rows.size(), [&](std::size_t piece) {
        const auto [i, y] = rows[piece];
        const SpriteShape& shape = shapes[i];
        const glm::ivec2 at = places[i];
        const int cell = shape.size + 2 * kPadding;
        const float half = 0.5f * static_cast<float>(shape.size);
        for (int x = 0; x < cell; ++x) {
            // Samples at texel centres. With size 112, the first column inside the padding gives
            // 0.5 / 56 - 1 = -0.991; y is flipped because rows run down.
            const glm::vec2 nominal{(static_cast<float>(x - kPadding) + 0.5f) / half - 1.0f,
                                    1.0f - (static_cast<float>(y - kPadding) + 0.5f) / half};
            const float texels = shape.distance(nominal) * half;
            // The edge maps to 0.5, stored as 128; deeper inside is brighter.
            const float value = std::clamp(0.5f - texels / (2.0f * kAtlasDistanceRange), 0.0f, 1.0f);
            bitmap_.pixels[static_cast<std::size_t>((at.y + y) * kAtlasWidth + at.x + x)] =
                static_cast<std::uint8_t>(std::lround(value * 255.0f));
        }
    });
}

const SpriteAtlas& SpriteAtlas::Shared() {
    static const SpriteAtlas atlas;
    return atlas;
}

// The pointer stays valid as long as the atlas. For a repeated name the first sprite wins, so
// built-in ones come before patterns.
const Sprite* SpriteAtlas::Find(std::string_view name) const {
    for (const Sprite& sprite : sprites_)
        if (sprite.name == name) return &sprite;
    return nullptr;
}

}  // namespace platform
