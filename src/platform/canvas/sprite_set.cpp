/*
 * Describes each icon as a function from a point to a signed distance, built by joining, cutting
 * and outlining a few basic shapes. A constant table ties each function to its name, texel size
 * and slice border, and callers get that table as a span. The functions depend only on the point
 * passed in, so they may be called in any order and from several threads. Parts that should look
 * joined overlap a little, and cuts come after the unions they must go through.
 */
#include "platform/canvas/sprite_set.h"

#include <array>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/canvas/sdf_shapes.h"

namespace platform {

namespace {

using glm::vec2;
using namespace sdf;

// The point at this radius and angle, counter-clockwise from +x: Polar(1, 90) is about (0, 1).
vec2 Polar(float radius, float degrees) {
    const float a = glm::radians(degrees);
    return {radius * std::cos(a), radius * std::sin(a)};
}

float Coin(vec2 p) {
    const float disc = Circle(p, {0, 0}, 0.95f);
    // Stroke turns the circle into a ring from 0.64 to 0.76, which is then cut out of the disc.
    const float groove = Stroke(Circle(p, {0, 0}, 0.7f), 0.06f);
    const float slot = Box(p, {0, 0}, {0.11f, 0.36f}, 0.1f);
    return Subtract(Subtract(disc, groove), slot);
}

float Gem(vec2 p) {
    const std::array<vec2, 5> outline{vec2{-0.55f, 0.62f}, vec2{0.55f, 0.62f}, vec2{0.95f, 0.2f}, vec2{0.0f, -0.9f},
                                      vec2{-0.95f, 0.2f}};
    // The facet lines are cut out as grooves 0.09 wide. Their ends lie on the outline's corners
    // and edges, so the round caps run past the gem and leave no closed ends.
    float facets = Segment(p, {-0.95f, 0.2f}, {0.95f, 0.2f}, 0.045f);
    facets = Union(facets, Segment(p, {-0.32f, 0.2f}, {0.0f, -0.9f}, 0.045f));
    facets = Union(facets, Segment(p, {0.32f, 0.2f}, {0.0f, -0.9f}, 0.045f));
    facets = Union(facets, Segment(p, {-0.32f, 0.2f}, {-0.18f, 0.62f}, 0.045f));
    facets = Union(facets, Segment(p, {0.32f, 0.2f}, {0.18f, 0.62f}, 0.045f));
    return Subtract(Polygon(p, outline), facets);
}

// A hand pointing up with the index finger, as the tutorial shows it.
float Hand(vec2 p) {
    // The finger's left side, -0.1 - 0.16 = -0.26, lines up with the palm's left side, 0.12 -
    // 0.38.
    float d = Segment(p, {-0.1f, -0.15f}, {-0.1f, 0.75f}, 0.16f);     // index finger
    d = Union(d, Box(p, {0.12f, -0.42f}, {0.38f, 0.34f}, 0.2f));       // palm
    d = Union(d, Circle(p, {0.17f, -0.1f}, 0.14f));                   // folded fingers
    d = Union(d, Circle(p, {0.41f, -0.16f}, 0.13f));
    d = Union(d, Segment(p, {-0.22f, -0.38f}, {-0.55f, -0.08f}, 0.13f));  // thumb
    // The cuff's top is at -0.79 and the palm's bottom at -0.76, so a thin gap of 0.03 keeps them
    // apart.
    return Union(d, Box(p, {0.12f, -0.88f}, {0.32f, 0.09f}, 0.03f));      // cuff
}

float Settings(vec2 p) {
    float d = Circle(p, {0, 0}, 0.66f);
    for (int i = 0; i < 8; ++i) {
        const float angle = 45.0f * static_cast<float>(i);
        // Each tooth reaches from 0.61 to 0.95 along its own direction, so it sinks 0.05 into the
        // disc of radius 0.66. The box turns by the same angle to keep pointing outwards.
        d = Union(d, Box(p, Polar(0.78f, angle), {0.17f, 0.15f}, 0.04f, angle));
    }
    return Subtract(d, Circle(p, {0, 0}, 0.28f));
}

float Speaker(vec2 p) {
    // The cone starts at x = -0.45 while the box behind it ends at -0.42; the overlap joins them
    // without a seam.
    const std::array<vec2, 4> cone{vec2{-0.45f, 0.25f}, vec2{-0.05f, 0.62f}, vec2{-0.05f, -0.62f}, vec2{-0.45f, -0.25f}};
    return Union(Box(p, {-0.62f, 0.0f}, {0.2f, 0.25f}, 0.05f), Polygon(p, cone));
}

float SoundOn(vec2 p) {
    float d = Speaker(p);
    // Both waves are centred on the middle of the cone's wide side, at x = -0.05.
    d = Union(d, Arc(p, {-0.05f, 0.0f}, 0.38f, 0.07f, -45.0f, 45.0f));
    return Union(d, Arc(p, {-0.05f, 0.0f}, 0.7f, 0.07f, -45.0f, 45.0f));
}

float SoundOff(vec2 p) {
    // The two strokes cross at (0.55, 0), in the space where the waves would be.
    float d = Union(Speaker(p), Segment(p, {0.28f, 0.28f}, {0.82f, -0.28f}, 0.08f));
    return Union(d, Segment(p, {0.28f, -0.28f}, {0.82f, 0.28f}, 0.08f));
}

float Phone(vec2 p) {
    // The outline spans 0.06 either side of the box edge, so the hollow inside ends at y = -0.52
    // and the dot, whose bottom is at -0.48, stays clear of it.
    const float body = Stroke(Box(p, {0, 0}, {0.32f, 0.58f}, 0.1f), 0.06f);
    return Union(body, Circle(p, {0.0f, -0.42f}, 0.06f));
}

float VibrationOn(vec2 p) {
    float d = Phone(p);
    for (float radius : {0.56f, 0.78f}) {
        d = Union(d, Arc(p, {0, 0}, radius, 0.06f, -28.0f, 28.0f));
        // 152 to 208 degrees is 180 plus or minus 28, the mirror image of the arc on the right.
        d = Union(d, Arc(p, {0, 0}, radius, 0.06f, 152.0f, 208.0f));
    }
    return d;
}

float VibrationOff(vec2 p) {
    // The gap is cut with radius 0.16 and the slash has 0.07, which leaves 0.09 free on each side.
    // The slash is joined after the cut, or the cut would remove it too.
    const float slash = Segment(p, {-0.72f, -0.72f}, {0.72f, 0.72f}, 0.07f);
    // A gap around the slash keeps it readable where it crosses the phone.
    return Union(Subtract(Phone(p), Segment(p, {-0.72f, -0.72f}, {0.72f, 0.72f}, 0.16f)), slash);
}

float Restart(vec2 p) {
    // The arc leaves the 90 degrees from 300 round to 30 open; the arrow head sits at the 30
    // degree end and points into that opening.
    const float arc = Arc(p, {0, 0}, 0.6f, 0.12f, 30.0f, 300.0f);
    const vec2 at = Polar(0.6f, 30.0f);
    const vec2 outward = Polar(1.0f, 30.0f);
    const vec2 along{outward.y, -outward.x};  // clockwise tangent at the arc's start
    // The base is 0.6 long across the band of 0.24, and the tip lies 0.34 further clockwise, at
    // about (0.69, 0.01).
    const std::array<vec2, 3> head{at + outward * 0.3f, at - outward * 0.3f, at + along * 0.34f};
    return Union(arc, Polygon(p, head));
}

float Skip(vec2 p) {
    // The first triangle's tip at -0.12 passes the second's base at -0.15, so they touch. The bar
    // begins at 0.62, just clear of the second tip at 0.58.
    const std::array<vec2, 3> first{vec2{-0.85f, 0.55f}, vec2{-0.85f, -0.55f}, vec2{-0.12f, 0.0f}};
    const std::array<vec2, 3> second{vec2{-0.15f, 0.55f}, vec2{-0.15f, -0.55f}, vec2{0.58f, 0.0f}};
    const float d = Union(Polygon(p, first), Polygon(p, second));
    return Union(d, Box(p, {0.72f, 0.0f}, {0.1f, 0.55f}, 0.03f));
}

float Video(vec2 p) {
    // The triangle reaches further right than left, which puts its centroid at x = -0.03, close to
    // the middle of the frame.
    const std::array<vec2, 3> play{vec2{-0.24f, 0.36f}, vec2{-0.24f, -0.36f}, vec2{0.38f, 0.0f}};
    return Union(Stroke(Box(p, {0, 0}, {0.86f, 0.62f}, 0.16f), 0.07f), Polygon(p, play));
}

float Shop(vec2 p) {
    const std::array<vec2, 4> basket{vec2{-0.58f, 0.45f}, vec2{0.86f, 0.45f}, vec2{0.64f, -0.15f}, vec2{-0.42f, -0.15f}};
    float d = Polygon(p, basket);
    // The handle and the frame below are chains of segments that share end points, so their round
    // ends form smooth joints.
    d = Union(d, Segment(p, {-0.58f, 0.45f}, {-0.7f, 0.75f}, 0.07f));
    d = Union(d, Segment(p, {-0.7f, 0.75f}, {-0.92f, 0.75f}, 0.07f));
    d = Union(d, Segment(p, {-0.42f, -0.15f}, {-0.48f, -0.38f}, 0.07f));
    d = Union(d, Segment(p, {-0.48f, -0.38f}, {0.68f, -0.38f}, 0.07f));
    d = Union(d, Circle(p, {-0.34f, -0.64f}, 0.13f));
    return Union(d, Circle(p, {0.54f, -0.64f}, 0.13f));
}

float Tick(vec2 p) {
    return Union(Segment(p, {-0.7f, 0.02f}, {-0.22f, -0.48f}, 0.14f), Segment(p, {-0.22f, -0.48f}, {0.74f, 0.56f}, 0.14f));
}

// An arrow pointing along +x, evaluated at p turned into its frame.
float ArrowRightAt(vec2 p) {
    // The shaft ends at x = 0.2, well inside the head that starts at 0.02, which hides its round
    // end.
    const std::array<vec2, 3> head{vec2{0.02f, 0.56f}, vec2{0.02f, -0.56f}, vec2{0.86f, 0.0f}};
    return Union(Segment(p, {-0.76f, 0.0f}, {0.2f, 0.0f}, 0.14f), Polygon(p, head));
}
float ArrowRight(vec2 p) { return ArrowRightAt(p); }
// Mirrors the point instead of the shape; a reflection keeps lengths, so the distances stay right.
float ArrowLeft(vec2 p) { return ArrowRightAt({-p.x, p.y}); }
// Turns the point a quarter clockwise, which turns the arrow counter-clockwise: (0, 0.86) is
// looked up at (0.86, 0), the tip.
float ArrowUp(vec2 p) { return ArrowRightAt({p.y, -p.x}); }

float Lock(vec2 p) {
    float d = Box(p, {0.0f, -0.3f}, {0.62f, 0.5f}, 0.12f);
    // The arc is centred 0.08 above the body's top at 0.2, and the two legs carry it down to 0.1,
    // inside the body.
    d = Union(d, Arc(p, {0.0f, 0.28f}, 0.38f, 0.1f, 0.0f, 180.0f));
    d = Union(d, Segment(p, {-0.38f, 0.28f}, {-0.38f, 0.1f}, 0.1f));
    d = Union(d, Segment(p, {0.38f, 0.28f}, {0.38f, 0.1f}, 0.1f));
    const float keyhole = Union(Circle(p, {0.0f, -0.2f}, 0.12f), Box(p, {0.0f, -0.42f}, {0.05f, 0.16f}));
    return Subtract(d, keyhole);
}

// Corners alternate between radius 0.95 and 0.4 every 36 degrees, starting with a tip at 90. The
// shift down by 0.06 balances the height: the top tip ends at 0.89 and the lowest ones near -0.83.
float Star(vec2 p) {
    std::array<vec2, 10> points;
    for (int i = 0; i < 10; ++i)
        points[static_cast<std::size_t>(i)] = Polar(i % 2 == 0 ? 0.95f : 0.4f, 90.0f + 36.0f * static_cast<float>(i));
    return Polygon(p - vec2{0.0f, -0.06f}, points);
}

float Disc(vec2 p) { return Circle(p, {0, 0}, 1.0f); }

float RoundedRect(vec2 p) { return Box(p, {0, 0}, {1.0f, 1.0f}, 0.55f); }

// Rays from the centre, for the decoration that turns behind rewards.
float Sunburst(vec2 p) {
    float d = Circle(p, {0, 0}, 0.12f);
    for (int i = 0; i < 12; ++i) {
        const float angle = 30.0f * static_cast<float>(i);
        // Each ray is 14 degrees wide, which leaves 16 between neighbours. Its far side is about
        // 1.49 from the centre, beyond the square's corners at 1.41, so rays run off the square
        // instead of ending in it.
        const std::array<vec2, 3> ray{vec2{0.0f, 0.0f}, Polar(1.5f, angle - 7.0f), Polar(1.5f, angle + 7.0f)};
        d = Union(d, Polygon(p, ray));
    }
    return d;
}

// One nominal unit is half of this, 56 texels, so a stroke 0.12 wide covers about 6.7 texels.
constexpr int kIconSize = 112;

constexpr std::array kSprites{
    SpriteShape{"coin", kIconSize, 0.0f, Coin},
    SpriteShape{"gem", kIconSize, 0.0f, Gem},
    SpriteShape{"hand", kIconSize, 0.0f, Hand},
    SpriteShape{"settings", kIconSize, 0.0f, Settings},
    SpriteShape{"sound_on", kIconSize, 0.0f, SoundOn},
    SpriteShape{"sound_off", kIconSize, 0.0f, SoundOff},
    SpriteShape{"vibration_on", kIconSize, 0.0f, VibrationOn},
    SpriteShape{"vibration_off", kIconSize, 0.0f, VibrationOff},
    SpriteShape{"restart", kIconSize, 0.0f, Restart},
    SpriteShape{"skip", kIconSize, 0.0f, Skip},
    SpriteShape{"video", kIconSize, 0.0f, Video},
    SpriteShape{"shop", kIconSize, 0.0f, Shop},
    SpriteShape{"tick", kIconSize, 0.0f, Tick},
    SpriteShape{"arrow_left", kIconSize, 0.0f, ArrowLeft},
    SpriteShape{"arrow_right", kIconSize, 0.0f, ArrowRight},
    SpriteShape{"arrow_up", kIconSize, 0.0f, ArrowUp},
    SpriteShape{"lock", kIconSize, 0.0f, Lock},
    SpriteShape{"star", kIconSize, 0.0f, Star},
    SpriteShape{"circle", kIconSize, 0.0f, Disc},
    // Corners of 31 texels; slicing keeps 32 so that the stretched middle is straight.
    SpriteShape{"rounded_rect", kIconSize, 32.0f, RoundedRect},
    SpriteShape{"sunburst", kIconSize, 0.0f, Sunburst},
};

}  // namespace

// The table has static storage, so the span and the names in it stay valid for the whole run.
std::span<const SpriteShape> BuiltInSprites() { return kSprites; }

}  // namespace platform
