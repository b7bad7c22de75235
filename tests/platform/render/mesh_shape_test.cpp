// [MeshShape] Generated primitives: closed, outward facing, unit normals, the promised size.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include <glm/geometric.hpp>

#include "platform/render/mesh_shape.h"

using namespace platform;

namespace {

using Key = std::tuple<long, long, long>;

// Rounds a position to a grid of 0.0001 so that vertices duplicated for normals or texture seams
// compare equal. For example 0.50004 and 0.5 both become 5000.
Key Weld(const glm::vec3& p) {
    auto q = [](float f) { return std::lround(f * 1e4f); };
    return {q(p.x), q(p.y), q(p.z)};
}

// Every directed edge (between welded positions) must be matched by exactly one edge running the
// other way: the surface is closed and consistently wound.
::testing::AssertionResult IsClosed(const MeshData& m) {
    // Counts how often each directed edge is used, keyed by its welded start and end.
    std::map<std::pair<Key, Key>, int> edges;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            const Key a = Weld(m.vertices[m.indices[t + e]].position);
            // The modulo wraps the last corner back to the first, giving edges 0-1, 1-2 and 2-0.
            const Key b = Weld(m.vertices[m.indices[t + (e + 1) % 3]].position);
            if (a == b) return ::testing::AssertionFailure() << "degenerate edge in triangle " << t / 3;
            ++edges[{a, b}];
        }
    }
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        // A missing reverse edge means a hole or a neighbour wound the wrong way; a count above
        // one means that two triangles run along the edge in the same direction.
        if (count != 1 || back == edges.end() || back->second != 1)
            return ::testing::AssertionFailure() << "open or doubled edge (" << count << " uses)";
    }
    return ::testing::AssertionSuccess();
}

// Adds up the signed tetrahedra between the origin and each triangle, a · (b × c) / 6. On a closed
// mesh the parts outside the solid cancel, so the origin may lie anywhere. Outward winding gives a
// positive sum: corners (1,0,0), (0,1,0), (0,0,1) add 1/6.
float SignedVolume(const MeshData& m) {
    double v = 0.0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::vec3 a = m.vertices[m.indices[t]].position;
        const glm::vec3 b = m.vertices[m.indices[t + 1]].position;
        const glm::vec3 c = m.vertices[m.indices[t + 2]].position;
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

struct ShapeCase {
    const char* label;
    MeshShape shape;
    float volume;          // analytic volume of the ideal shape
    float tolerance;       // relative, for the faceted approximation
    glm::vec3 boundsSize;  // expected extent of the bounds
};

constexpr float kPi = 3.14159265f;

const ShapeCase kClosedShapes[] = {
    {"box", BoxShape{{2.0f, 1.0f, 3.0f}}, 6.0f, 1e-4f, {2, 1, 3}},
    {"sphere", SphereShape{0.5f, 32, 24}, 4.0f / 3.0f * kPi * 0.125f, 0.02f, {1, 1, 1}},
    {"cylinder", CylinderShape{0.5f, 2.0f, 32}, kPi * 0.25f * 2.0f, 0.01f, {1, 2, 1}},
    {"capsule", CapsuleShape{0.5f, 3.0f, 32, 8}, kPi * 0.25f * 2.0f + 4.0f / 3.0f * kPi * 0.125f, 0.02f, {1, 3, 1}},
    {"wedge", WedgeShape{{1.0f, 2.0f, 4.0f}}, 4.0f, 1e-4f, {1, 2, 4}},
    {"full tube", TubeShape{0.4f, 0.5f, 1.0f, 360.0f, 48}, kPi * (0.25f - 0.16f), 0.01f, {1, 1, 1}},
    {"tube quarter", TubeShape{1.0f, 1.5f, 0.5f, 90.0f, 32}, kPi * (2.25f - 1.0f) * 0.5f / 4.0f, 0.01f,
     {1.5f, 0.5f, 1.5f}},
    {"torus", TorusShape{1.0f, 0.25f, 0.0f, 360.0f, 48, 24}, 2.0f * kPi * kPi * 0.0625f, 0.02f, {2.5f, 0.5f, 2.5f}},
    {"hollow torus half", TorusShape{1.0f, 0.25f, 0.2f, 180.0f, 48, 24},
     kPi * kPi * (0.0625f - 0.04f), 0.03f, {1.25f, 0.5f, 2.5f}},
};

}  // namespace

TEST(MeshShape, ClosedShapesAreWatertightOutwardAndTheRightSize) {
    for (const ShapeCase& c : kClosedShapes) {
        SCOPED_TRACE(c.label);
        const MeshData m = GenerateMesh(c.shape);
        // IsClosed finds no unmatched edge in an empty mesh and would accept it, so emptiness is
        // ruled out first.
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        // The helpers below index vertices without a check, so a bad index has to end the test
        // here.
        for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
        EXPECT_TRUE(IsClosed(m));
        // Positive volume: every triangle faces out; near the analytic value: nothing missing.
        EXPECT_NEAR(SignedVolume(m), c.volume, c.volume * c.tolerance);
        const Bounds b = m.ComputeBounds();
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(b.max[a] - b.min[a], c.boundsSize[a], 1e-3f) << "axis " << a;
    }
}

TEST(MeshShape, NormalsAreUnitAndAgreeWithTheFaces) {
    for (const ShapeCase& c : kClosedShapes) {
        SCOPED_TRACE(c.label);
        const MeshData m = GenerateMesh(c.shape);
        for (const Vertex& v : m.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const Vertex& a = m.vertices[m.indices[t]];
            const Vertex& b = m.vertices[m.indices[t + 1]];
            const Vertex& d = m.vertices[m.indices[t + 2]];
            // The cross product follows the winding, so a positive dot product means that the
            // stored normal and the triangle face the same side.
            const glm::vec3 face = glm::normalize(glm::cross(b.position - a.position, d.position - a.position));
            // Smooth shapes bend their normals across a facet, never by more than a right angle.
            ASSERT_GT(glm::dot(face, a.normal), 0.0f) << "triangle " << t / 3;
        }
    }
}

TEST(MeshShape, PlaneIsOneQuadFacingUp) {
    const MeshData m = GenerateMesh(PlaneShape{{4.0f, 2.0f}});
    EXPECT_EQ(m.vertices.size(), 4u);
    EXPECT_EQ(m.indices.size(), 6u);
    const glm::vec3 face = glm::cross(m.vertices[m.indices[1]].position - m.vertices[m.indices[0]].position,
                                      m.vertices[m.indices[2]].position - m.vertices[m.indices[0]].position);
    // In this winding convention, a positive y means the front of the quad is seen from above.
    EXPECT_GT(face.y, 0.0f);
    const Bounds b = m.ComputeBounds();
    EXPECT_FLOAT_EQ(b.max.x - b.min.x, 4.0f);
    EXPECT_FLOAT_EQ(b.max.z - b.min.z, 2.0f);
}

TEST(MeshShape, ArcsStartAtForwardAndSweepTowardsRight) {
    // A quarter tube covers the +Z/+X quadrant only.
    const Bounds b = GenerateMesh(TubeShape{1.0f, 2.0f, 1.0f, 90.0f, 16}).ComputeBounds();
    // The bounds also show the direction: a sweep from +Z towards -X would put min.x at -2 and
    // max.x at 0.
    EXPECT_NEAR(b.min.x, 0.0f, 1e-4f);
    EXPECT_NEAR(b.min.z, 0.0f, 1e-4f);
    EXPECT_NEAR(b.max.x, 2.0f, 1e-4f);
    EXPECT_NEAR(b.max.z, 2.0f, 1e-4f);
}

TEST(MeshShape, VertexCountsFollowTheResolution) {
    // Sweeps duplicate the seam column for texture coordinates: (segments + 1) per profile point.
    EXPECT_EQ(GenerateMesh(SphereShape{0.5f, 12, 6}).vertices.size(), 13u * 7u);
    // 12 x 6 cells of two triangles make 144; the cells touching the two poles lose one each, 24
    // in all, leaving 120 triangles or 360 indices.
    EXPECT_EQ(GenerateMesh(SphereShape{0.5f, 12, 6}).indices.size(), 3u * (2u * 12u * 6u - 2u * 12u));
    // Four corners for each of six faces, since corners shared between faces could not hold a
    // separate flat normal for each.
    EXPECT_EQ(GenerateMesh(BoxShape{}).vertices.size(), 24u);
    // Ten triangles in each cap and two per side segment: 40 triangles, 120 indices.
    EXPECT_EQ(GenerateMesh(CylinderShape{0.5f, 1.0f, 10}).indices.size(), 3u * (10u + 2u * 10u + 10u));
}

// Covers a negative radius, zero segments, an inner radius above the outer one, sweeps beyond 360
// and below 0 degrees, and a capsule shorter than its diameter. The test asks for a closed surface
// and leaves the resulting size open.
TEST(MeshShape, BadParametersStillGiveAClosedMesh) {
    const MeshShape cases[] = {SphereShape{-1.0f, 0, 0}, TubeShape{0.6f, 0.5f, 0.0f, 500.0f, 1},
                               TorusShape{0.1f, 0.5f, 0.7f, -20.0f, 2, 2}, CapsuleShape{0.5f, 0.2f, 3, 0}};
    for (const MeshShape& s : cases) {
        SCOPED_TRACE(std::string(ShapeKindName(s)));
        EXPECT_TRUE(IsClosed(GenerateMesh(s)));
    }
}

TEST(MeshShape, KindNamesRoundTrip) {
    for (const char* kind : {"box", "plane", "sphere", "cylinder", "capsule", "wedge", "tube", "torus"}) {
        const std::optional<MeshShape> s = MakeShape(kind);
        // Must stop the test on an empty result, because the next line dereferences it.
        ASSERT_TRUE(s.has_value()) << kind;
        EXPECT_EQ(ShapeKindName(*s), kind);
    }
    EXPECT_FALSE(MakeShape("teapot").has_value());
}
