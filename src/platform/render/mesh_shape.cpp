/*
 * Turns a shape description into vertices and triangles, and maps shape types to and from their
 * names. GenerateMesh dispatches on the type held in the variant to a Generate overload, which
 * clamps its sizes and counts and then feeds a MeshBuilder. Round shapes describe a profile in
 * (radius, y) and let Revolve sweep it about Y; arcs short of a full turn are closed with ArcCap.
 * Every generator supplies outward normals, because the builder derives the triangle winding from
 * them.
 */
#include "platform/render/mesh_shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace platform {

namespace {

// Floor for lengths and radii, so that a zero or negative size still gives triangles with area and
// normals that can be computed.
constexpr float kMinSize = 1e-4f;

// Collects vertices and triangles. Triangles are given in any order: the winding is taken from
// the vertex normals (every generator below writes outward normals), which keeps each shape's
// code about geometry only.
class MeshBuilder {
public:
    // Vertices are never merged. Faces that meet at a hard edge each add their own copy of the
    // corner with their own normal.
    std::uint32_t Add(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
        data_.vertices.push_back({position, normal, uv});
        return static_cast<std::uint32_t>(data_.vertices.size() - 1);
    }

    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vertex& va = data_.vertices[a];
        const Vertex& vb = data_.vertices[b];
        const Vertex& vc = data_.vertices[c];
        // For a = (0,0,0), b = (1,0,0), c = (0,0,1) the cross product is (0,-1,0). With normals
        // pointing up the dot product is -3, so b and c swap and the face points up. Summing all
        // three normals lets curved faces, whose corner normals differ, decide by their average.
        const glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
        if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0.0f) std::swap(b, c);
        data_.indices.insert(data_.indices.end(), {a, b, c});
    }

    // The corners must follow each other around the outline, in either direction; the split runs
    // from a to c.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // Moves the data out, so this is the last call on a builder.
    MeshData Take() { return std::move(data_); }

private:
    MeshData data_;
};

// One point of a profile in the (radius, y) half plane that a surface of revolution sweeps.
struct ProfilePoint {
    // Zero or less marks a point on the axis, which Revolve treats as a pole.
    float radius;
    float y;
    glm::vec2 normal;  // (radial, y)
    float v;           // texture coordinate along the profile
};

// Angle 0 points along +Z and a quarter turn along +X.
glm::vec3 Radial(float angle) { return {std::sin(angle), 0.0f, std::cos(angle)}; }

// Sweeps a smooth strip of profile points about Y over [0, arc]. A point on the axis becomes a
// pole served by a fan instead of a degenerate quad.
void Revolve(MeshBuilder& b, const ProfilePoint* strip, int count, int segments, float arc) {
    std::vector<std::uint32_t> previous;
    std::vector<std::uint32_t> current;
    for (int i = 0; i < count; ++i) {
        const ProfilePoint& p = strip[i];
        current.clear();
        // One vertex more than there are segments: on a full turn the last lies where the first
        // does but carries u = 1 instead of 0, so the texture does not run backwards across the
        // final segment.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 dir = Radial(u * arc);
            const glm::vec3 normal = glm::normalize(dir * p.normal.x + glm::vec3(0.0f, p.normal.y, 0.0f));
            current.push_back(b.Add(dir * p.radius + glm::vec3(0.0f, p.y, 0.0f), normal, {u, p.v}));
        }
        if (i > 0) {
            // A pole is still a ring of segments + 1 vertices, all at one point, so each fan
            // triangle has a tip with its own u. Two poles in a row enclose no surface and are
            // skipped.
            const bool poleAbove = strip[i - 1].radius <= 0.0f;
            const bool poleBelow = p.radius <= 0.0f;
            for (int s = 0; s < segments; ++s) {
                const std::uint32_t a = previous[s], bb = previous[s + 1], c = current[s + 1], d = current[s];
                if (poleAbove && poleBelow) continue;
                if (poleAbove) b.Triangle(a, c, d);
                else if (poleBelow) b.Triangle(a, bb, d);
                else b.Quad(a, bb, c, d);
            }
        }
        // The ring just built becomes the upper edge of the next band; the old one is cleared and
        // its storage reused.
        std::swap(previous, current);
    }
}

// Closes the open end of a partial sweep at angle `at`; the normal faces along -tangent at the
// start and +tangent at the end. `loop` is a closed convex section; `hole`, when given, is an
// inner section of the same point count and the cap becomes a ring between the two.
void ArcCap(MeshBuilder& b, const std::vector<glm::vec2>& loop, const std::vector<glm::vec2>* hole, float at,
            bool end) {
    const glm::vec3 dir = Radial(at);
    // The derivative of Radial, so it points the way the sweep moves. At angle 0 it is +X: the
    // body lies on that side, and the start cap must face -X.
    const glm::vec3 tangent{std::cos(at), 0.0f, -std::sin(at)};
    const glm::vec3 normal = end ? tangent : -tangent;
    auto place = [&](const glm::vec2& rp) { return dir * rp.x + glm::vec3(0.0f, rp.y, 0.0f); };
    std::vector<std::uint32_t> outer;
    // Texture coordinates are the section's own (radius, y) in mesh units, so they are not
    // confined to 0..1.
    for (const glm::vec2& p : loop) outer.push_back(b.Add(place(p), normal, p));
    const auto n = static_cast<std::uint32_t>(loop.size());
    if (hole) {
        std::vector<std::uint32_t> inner;
        for (const glm::vec2& p : *hole) inner.push_back(b.Add(place(p), normal, p));
        // Joins points of equal index, hence the need for equal counts. The modulo closes the
        // ring: with 4 points, the last quad joins 3 back to 0.
        for (std::uint32_t i = 0; i < n; ++i) b.Quad(outer[i], outer[(i + 1) % n], inner[(i + 1) % n], inner[i]);
        return;
    }
    // The average of the points lies inside a convex section, so a fan from it covers the section
    // without overlap.
    glm::vec2 centre{0.0f};
    for (const glm::vec2& p : loop) centre += p;
    centre /= static_cast<float>(n);
    const std::uint32_t c = b.Add(place(centre), normal, centre);
    for (std::uint32_t i = 0; i < n; ++i) b.Triangle(c, outer[i], outer[(i + 1) % n]);
}

// Zero and negative arcs become one degree, so a sweep never collapses to nothing.
float ArcRadians(float degrees) { return glm::radians(std::clamp(degrees, 1.0f, 360.0f)); }
bool IsFullTurn(float degrees) { return degrees >= 360.0f; }
// A partial arc keeps at least one segment per 30 degrees so that curves stay round.
int ArcSegments(int segments, float degrees) {
    const int wanted = std::max(segments, 3);
    if (IsFullTurn(degrees)) return wanted;
    // Scales the full-turn count by the arc and rounds up: 32 segments over 100 degrees give 8.9,
    // so 9.
    return std::max(1, static_cast<int>(std::ceil(wanted * std::clamp(degrees, 1.0f, 360.0f) / 360.0f)));
}

// Each face has four vertices of its own, which keeps the edges hard and gives every face the
// whole texture.
MeshData Generate(const BoxShape& shape) {
    MeshBuilder b;
    const glm::vec3 h = glm::max(shape.size, glm::vec3(kMinSize)) * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            glm::vec3 n{0.0f};
            n[axis] = sign;
            glm::vec3 u{0.0f}, v{0.0f};
            // The two in-plane directions follow the axis cyclically: for the x faces, u runs
            // along y and v along z. With size (2, 4, 6), h is (1, 2, 3) and the first corner of
            // the +x face is (1, -2, -3).
            u[(axis + 1) % 3] = h[(axis + 1) % 3];
            v[(axis + 2) % 3] = h[(axis + 2) % 3];
            const glm::vec3 c = n * h[axis];
            const std::uint32_t a = b.Add(c - u - v, n, {0, 0});
            const std::uint32_t bb = b.Add(c + u - v, n, {1, 0});
            const std::uint32_t cc = b.Add(c + u + v, n, {1, 1});
            const std::uint32_t d = b.Add(c - u + v, n, {0, 1});
            b.Quad(a, bb, cc, d);
        }
    }
    return b.Take();
}

// A single quad facing +Y, with no underside; size.y is its extent along z.
MeshData Generate(const PlaneShape& shape) {
    MeshBuilder b;
    const glm::vec2 h = glm::max(shape.size, glm::vec2(kMinSize)) * 0.5f;
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const std::uint32_t a = b.Add({-h.x, 0, -h.y}, up, {0, 0});
    const std::uint32_t bb = b.Add({h.x, 0, -h.y}, up, {1, 0});
    const std::uint32_t c = b.Add({h.x, 0, h.y}, up, {1, 1});
    const std::uint32_t d = b.Add({-h.x, 0, h.y}, up, {0, 1});
    b.Quad(a, bb, c, d);
    return b.Take();
}

// A quarter or half circle of the profile, from angle `from` to `to` (0 = pointing out along
// the radius, +pi/2 = straight up), about (0, centreY).
void AppendArc(std::vector<ProfilePoint>& out, float radius, float centreY, float from, float to, int steps,
               float totalLength, float& travelled) {
    // Emits steps + 1 points, both ends included. `travelled` belongs to the caller, so a second
    // arc carries on the texture coordinate where the first stopped.
    for (int i = 0; i <= steps; ++i) {
        const float t = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        const glm::vec2 n{std::cos(t), std::sin(t)};
        // Rounding leaves the cosine slightly off zero at the poles, so values below 1e-6 are
        // snapped for Revolve's pole test.
        const float r = n.x < 1e-6f ? 0.0f : radius * n.x;  // exactly 0 on the axis: a pole
        if (i > 0) travelled += radius * std::abs(to - from) / static_cast<float>(steps);
        out.push_back({r, centreY + radius * n.y, n, 1.0f - travelled / totalLength});
    }
}

MeshData Generate(const SphereShape& shape) {
    MeshBuilder b;
    const float r = std::max(shape.radius, kMinSize);
    // Two rings are the least that enclose a volume: pole, equator, pole. With one, both points
    // would be poles and Revolve would emit nothing. For two rings, v runs 1, 0.5, 0.
    const int rings = std::max(shape.rings, 2);
    std::vector<ProfilePoint> profile;
    float travelled = 0.0f;
    AppendArc(profile, r, 0.0f, glm::half_pi<float>(), -glm::half_pi<float>(), rings, glm::pi<float>() * r, travelled);
    Revolve(b, profile.data(), static_cast<int>(profile.size()), std::max(shape.segments, 3), glm::two_pi<float>());
    return b.Take();
}

MeshData Generate(const CapsuleShape& shape) {
    MeshBuilder b;
    const float r = std::max(shape.radius, kMinSize);
    // The height includes both caps: height 2 with radius 0.5 leaves half = 0.5, a straight part
    // of length 1. A height below the diameter gives 0, and the capsule becomes a sphere.
    const float half = std::max(shape.height * 0.5f, r) - r;  // half length of the straight part
    // Counted per cap here, whereas a sphere's rings span the whole profile.
    const int rings = std::max(shape.rings, 1);
    const float length = glm::pi<float>() * r + 2.0f * half;
    std::vector<ProfilePoint> profile;
    float travelled = 0.0f;
    AppendArc(profile, r, half, glm::half_pi<float>(), 0.0f, rings, length, travelled);
    // The straight part needs no points of its own: Revolve joins the two equators, whose normals
    // are both horizontal. Only its length is added, so that v advances in proportion to distance.
    travelled += 2.0f * half;
    // The lower cap starts where the straight band ends; without a band (a sphere) its first
    // point would repeat the equator.
    if (half <= 0.0f) profile.pop_back();
    AppendArc(profile, r, -half, 0.0f, -glm::half_pi<float>(), rings, length, travelled);
    Revolve(b, profile.data(), static_cast<int>(profile.size()), std::max(shape.segments, 3), glm::two_pi<float>());
    return b.Take();
}

MeshData Generate(const CylinderShape& shape) {
    MeshBuilder b;
    const float r = std::max(shape.radius, kMinSize);
    const float h = std::max(shape.height, kMinSize) * 0.5f;
    const int segments = std::max(shape.segments, 3);
    const float turn = glm::two_pi<float>();
    // Three separate strips rather than one profile: each adds its own rim vertices, so the
    // normals change abruptly at the rim and it shades as a hard edge.
    const ProfilePoint top[] = {{0.0f, h, {0, 1}, 0.5f}, {r, h, {0, 1}, 1.0f}};
    const ProfilePoint side[] = {{r, h, {1, 0}, 1.0f}, {r, -h, {1, 0}, 0.0f}};
    const ProfilePoint bottom[] = {{r, -h, {0, -1}, 1.0f}, {0.0f, -h, {0, -1}, 0.5f}};
    Revolve(b, top, 2, segments, turn);
    Revolve(b, side, 2, segments, turn);
    Revolve(b, bottom, 2, segments, turn);
    return b.Take();
}

MeshData Generate(const WedgeShape& shape) {
    MeshBuilder b;
    const glm::vec3 h = glm::max(shape.size, glm::vec3(kMinSize)) * 0.5f;
    // Corners: front bottom edge (z = -h), back bottom and back top edges (z = +h).
    const glm::vec3 fl{-h.x, -h.y, -h.z}, fr{h.x, -h.y, -h.z};
    const glm::vec3 bl{-h.x, -h.y, h.z}, br{h.x, -h.y, h.z};
    const glm::vec3 tl{-h.x, h.y, h.z}, tr{h.x, h.y, h.z};
    auto quad = [&](glm::vec3 a, glm::vec3 bb, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
        // C++ leaves the order of these Add calls open, so vertex numbering may differ between
        // compilers; each index still refers to its own corner.
        b.Quad(b.Add(a, n, {0, 0}), b.Add(bb, n, {1, 0}), b.Add(c, n, {1, 1}), b.Add(d, n, {0, 1}));
    };
    quad(fl, fr, br, bl, {0, -1, 0});
    quad(bl, br, tr, tl, {0, 0, 1});
    // Perpendicular to the slope's rise (0, 2h.y, 2h.z), since the products cancel. A size of (2,
    // 2, 2) gives (0, 0.707, -0.707), up and towards the thin front edge.
    quad(fl, fr, tr, tl, glm::normalize(glm::vec3(0.0f, 2.0f * h.z, -2.0f * h.y)));
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 n{side, 0.0f, 0.0f};
        const glm::vec3 f = side < 0 ? fl : fr, bk = side < 0 ? bl : br, t = side < 0 ? tl : tr;
        b.Triangle(b.Add(f, n, {0, 0}), b.Add(bk, n, {1, 0}), b.Add(t, n, {1, 1}));
    }
    return b.Take();
}

MeshData Generate(const TubeShape& shape) {
    MeshBuilder b;
    // Twice the minimum leaves room for a bore and a wall, and keeps the clamp below valid, as its
    // lower bound must not exceed its upper.
    const float ro = std::max(shape.outerRadius, 2.0f * kMinSize);
    const float ri = std::clamp(shape.innerRadius, kMinSize, ro - kMinSize);
    const float h = std::max(shape.height, kMinSize) * 0.5f;
    const float arc = ArcRadians(shape.arcDegrees);
    const int segments = ArcSegments(shape.segments, shape.arcDegrees);
    const ProfilePoint outer[] = {{ro, h, {1, 0}, 1.0f}, {ro, -h, {1, 0}, 0.0f}};
    // The bore's outward side faces the axis, hence the negative radial normals.
    const ProfilePoint inner[] = {{ri, h, {-1, 0}, 1.0f}, {ri, -h, {-1, 0}, 0.0f}};
    const ProfilePoint top[] = {{ri, h, {0, 1}, 0.0f}, {ro, h, {0, 1}, 1.0f}};
    const ProfilePoint bottom[] = {{ri, -h, {0, -1}, 0.0f}, {ro, -h, {0, -1}, 1.0f}};
    for (const ProfilePoint* strip : {outer, inner, top, bottom}) Revolve(b, strip, 2, segments, arc);
    // On a full turn the two ends meet, and caps there would be hidden inside the wall.
    if (!IsFullTurn(shape.arcDegrees)) {
        const std::vector<glm::vec2> section{{ri, -h}, {ro, -h}, {ro, h}, {ri, h}};
        ArcCap(b, section, nullptr, 0.0f, false);
        ArcCap(b, section, nullptr, arc, true);
    }
    return b.Take();
}

MeshData Generate(const TorusShape& shape) {
    MeshBuilder b;
    const float a = std::max(shape.minorRadius, kMinSize);
    // Keeps the inner side of the ring off the axis, where Revolve would take its points for
    // poles. A minor radius of 0.5 with a major radius of 0.3 raises the major to 0.5001.
    const float major = std::max(shape.majorRadius, a + kMinSize);
    const bool hollow = shape.innerRadius > 0.0f;
    const float bore = std::clamp(shape.innerRadius, kMinSize, a - kMinSize);
    const float arc = ArcRadians(shape.arcDegrees);
    const int segments = ArcSegments(shape.segments, shape.arcDegrees);
    const int sides = std::max(shape.sides, 3);
    auto circle = [&](float radius, float facing) {
        std::vector<ProfilePoint> loop;
        // The last point repeats the first with v = 1, so the texture closes around the tube. A
        // facing of -1 turns the normals inward for the bore.
        for (int i = 0; i <= sides; ++i) {
            const float t = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
            const glm::vec2 n{std::cos(t), std::sin(t)};
            loop.push_back({major + radius * n.x, radius * n.y, n * facing, static_cast<float>(i) / sides});
        }
        return loop;
    };
    const std::vector<ProfilePoint> outer = circle(a, 1.0f);
    Revolve(b, outer.data(), static_cast<int>(outer.size()), segments, arc);
    const std::vector<ProfilePoint> inner = circle(bore, -1.0f);
    if (hollow) Revolve(b, inner.data(), static_cast<int>(inner.size()), segments, arc);
    if (!IsFullTurn(shape.arcDegrees)) {
        auto section = [](const std::vector<ProfilePoint>& loop) {
            std::vector<glm::vec2> out;
            // Drops that repeated last point, because ArcCap closes the loop itself and would
            // otherwise add a triangle or quad without area.
            for (std::size_t i = 0; i + 1 < loop.size(); ++i) out.push_back({loop[i].radius, loop[i].y});
            return out;
        };
        const std::vector<glm::vec2> outerSection = section(outer);
        const std::vector<glm::vec2> innerSection = section(inner);
        // Both sections come from circles with the same number of sides, which gives ArcCap the
        // matching points it needs.
        const std::vector<glm::vec2>* hole = hollow ? &innerSection : nullptr;
        ArcCap(b, outerSection, hole, 0.0f, false);
        ArcCap(b, outerSection, hole, arc, true);
    }
    return b.Take();
}

// Declared without a body, so a shape added to MeshShape without a name here fails to compile.
template <class>
struct KindName;
template <> struct KindName<BoxShape> { static constexpr std::string_view value = "box"; };
template <> struct KindName<PlaneShape> { static constexpr std::string_view value = "plane"; };
template <> struct KindName<SphereShape> { static constexpr std::string_view value = "sphere"; };
template <> struct KindName<CylinderShape> { static constexpr std::string_view value = "cylinder"; };
template <> struct KindName<CapsuleShape> { static constexpr std::string_view value = "capsule"; };
template <> struct KindName<WedgeShape> { static constexpr std::string_view value = "wedge"; };
template <> struct KindName<TubeShape> { static constexpr std::string_view value = "tube"; };
template <> struct KindName<TorusShape> { static constexpr std::string_view value = "torus"; };

// Walks the variant's alternatives by index at compile time and returns the first whose name
// matches exactly, including case, default-constructed. Running past the last one means the name
// is unknown.
template <std::size_t I = 0>
std::optional<MeshShape> MakeShapeAt(std::string_view kind) {
    if constexpr (I < std::variant_size_v<MeshShape>) {
        using Shape = std::variant_alternative_t<I, MeshShape>;
        if (KindName<Shape>::value == kind) return std::optional<MeshShape>(std::in_place, std::in_place_type<Shape>);
        return MakeShapeAt<I + 1>(kind);
    } else {
        return std::nullopt;
    }
}

}  // namespace

Bounds MeshData::ComputeBounds() const {
    if (vertices.empty()) return {};
    // Starts from the first vertex rather than from zero, or a mesh lying wholly around (5, 5, 5)
    // would get a box stretching back to the origin.
    Bounds b{vertices.front().position, vertices.front().position};
    for (const Vertex& v : vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

// The result is a name MakeShape accepts, but the shape made from it has default sizes.
std::string_view ShapeKindName(const MeshShape& shape) {
    return std::visit([](const auto& s) { return KindName<std::decay_t<decltype(s)>>::value; }, shape);
}

std::optional<MeshShape> MakeShape(std::string_view kind) { return MakeShapeAt(kind); }

MeshData GenerateMesh(const MeshShape& shape) {
    return std::visit([](const auto& s) { return Generate(s); }, shape);
}

}  // namespace platform
