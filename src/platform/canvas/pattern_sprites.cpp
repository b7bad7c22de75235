/*
 * Builds a compile-time table of sprite shapes: three outlines, each plain and cut by six
 * patterns. ShapeDistance and MarkDistance give signed distances, negative inside, to an outline
 * and to a pattern's marks. Patterned intersects the two, ShapeSet pairs the resulting functions
 * with names, and PatternSprites hands out a view of the joined table.
 */
#include "platform/canvas/pattern_sprites.h"

#include <array>
#include <cmath>

#include "platform/canvas/sdf_shapes.h"

namespace platform {
namespace {

using glm::vec2;
using namespace sdf;

constexpr int kPatternIconSize = 96;

enum class Shape { Tile, Part, Ball };
enum class Mark { Stripes, Checker, Dots, Waves, Grid, Diamonds };

float ShapeDistance(Shape shape, vec2 p) {
    switch (shape) {
    case Shape::Tile: return Box(p, {0, 0}, {0.86f, 0.86f}, 0.2f);
    // The bar is turned 35 degrees from the x axis towards the y axis of p.
    case Shape::Part: return Box(p, {0, 0}, {0.92f, 0.36f}, 0.18f, 35.0f);
    case Shape::Ball: return Circle(p, {0, 0}, 0.9f);
    }
    return 1.0f;
}

// Distance to the marks of a pattern, in nominal units: a period of 0.5 across the square.
float MarkDistance(Mark mark, vec2 p) {
    constexpr float period = 0.5f;
    // Offset from the nearest multiple of the period, from -0.25 to 0.25: 0.6 gives 0.1. This is
    // what repeats one mark across the square.
    auto wrap = [](float x) { return x - period * std::round(x / period); };
    switch (mark) {
    // The factor 0.7071 turns x + y into a distance along the diagonal, so a stripe is 0.18 wide
    // measured straight across.
    case Mark::Stripes: return std::fabs(wrap((p.x + p.y) * 0.7071f)) - 0.09f;
    case Mark::Checker: {
        const float cx = std::floor(p.x / period);
        const float cy = std::floor(p.y / period);
        // Cells with an odd sum are dark. fmod keeps the sign of its argument, so without fabs a
        // sum of -1 would not count as odd.
        const bool dark = std::fmod(std::fabs(cx + cy), 2.0f) > 0.5f;
        const float edge = std::min(std::fabs(wrap(p.x + period * 0.5f) - 0.0f), std::fabs(wrap(p.y + period * 0.5f)));
        const float toBorder = period * 0.5f - edge;
        return dark ? -toBorder : toBorder;
    }
    case Mark::Dots: return std::hypot(wrap(p.x), wrap(p.y)) - 0.1f;
    // The sine repeats every 0.5, like the rows. Distance is taken vertically, not square to the
    // curve, so the band gets thinner on its slopes.
    case Mark::Waves: return std::fabs(wrap(p.y + 0.08f * std::sin(p.x * 12.566f))) - 0.07f;
    case Mark::Grid: return std::min(std::fabs(wrap(p.x)), std::fabs(wrap(p.y))) - 0.04f;
    case Mark::Diamonds: return (std::fabs(wrap(p.x)) + std::fabs(wrap(p.y))) * 0.7071f - 0.1f;
    }
    return 1.0f;
}

template <Shape S>
float Plain(vec2 p) {
    return ShapeDistance(S, p);
}

template <Shape S, Mark M>
float Patterned(vec2 p) {
    // A little inside the shape, so the marks never touch its edge.
    return Intersect(ShapeDistance(S, p) + 0.06f, MarkDistance(M, p));
}

// names must follow the order of the entries below, plain first; a swapped pair still compiles but
// labels the wrong pattern.
template <Shape S>
constexpr std::array<SpriteShape, 7> ShapeSet(std::array<const char*, 7> names) {
    return {SpriteShape{names[0], kPatternIconSize, 0.0f, Plain<S>},
            SpriteShape{names[1], kPatternIconSize, 0.0f, Patterned<S, Mark::Stripes>},
            SpriteShape{names[2], kPatternIconSize, 0.0f, Patterned<S, Mark::Checker>},
            SpriteShape{names[3], kPatternIconSize, 0.0f, Patterned<S, Mark::Dots>},
            SpriteShape{names[4], kPatternIconSize, 0.0f, Patterned<S, Mark::Waves>},
            SpriteShape{names[5], kPatternIconSize, 0.0f, Patterned<S, Mark::Grid>},
            SpriteShape{names[6], kPatternIconSize, 0.0f, Patterned<S, Mark::Diamonds>}};
}

constexpr auto kTiles = ShapeSet<Shape::Tile>(
    {"tile", "tile_stripes", "tile_checker", "tile_dots", "tile_waves", "tile_grid", "tile_diamonds"});
constexpr auto kParts = ShapeSet<Shape::Part>(
    {"part", "part_stripes", "part_checker", "part_dots", "part_waves", "part_grid", "part_diamonds"});
constexpr auto kBalls = ShapeSet<Shape::Ball>(
    {"ball", "ball_stripes", "ball_checker", "ball_dots", "ball_waves", "ball_grid", "ball_diamonds"});

constexpr auto kAll = [] {
    std::array<SpriteShape, kTiles.size() + kParts.size() + kBalls.size()> all{};
    std::size_t n = 0;
    for (const auto& s : kTiles) all[n++] = s;
    for (const auto& s : kParts) all[n++] = s;
    for (const auto& s : kBalls) all[n++] = s;
    return all;
}();

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const SpriteShape> PatternSprites() { return kAll; }

}  // namespace platform
