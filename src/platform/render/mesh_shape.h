// Procedural primitives: each shape is a small description that content names and tunes, and
// GenerateMesh turns it into triangles. Works headless: physics colliders and tests use the
// same triangles the renderer draws.
//
// Every shape is centred on its own origin. Round shapes turn about the Y axis; partial arcs
// start at +Z and sweep towards +X (a positive yaw), arcDegrees long.
#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/mesh_data.h"

namespace platform {

struct BoxShape {
    glm::vec3 size{1.0f};
    template <class V> void fields(V& v) { v("size", size); }
};

// Lies in the XZ plane and faces +Y.
struct PlaneShape {
    glm::vec2 size{10.0f, 10.0f};
    template <class V> void fields(V& v) { v("size", size); }
};

struct SphereShape {
    float radius = 0.5f;
    int segments = 24;
    int rings = 16;
    template <class V> void fields(V& v) {
        v("radius", radius);
        v("segments", segments);
        v("rings", rings);
    }
};

struct CylinderShape {
    float radius = 0.5f;
    float height = 2.0f;
    int segments = 24;
    template <class V> void fields(V& v) {
        v("radius", radius);
        v("height", height);
        v("segments", segments);
    }
};

// height is the full length, caps included (at least twice the radius).
struct CapsuleShape {
    float radius = 0.5f;
    float height = 2.0f;
    int segments = 24;
    int rings = 8;  // per cap
    template <class V> void fields(V& v) {
        v("radius", radius);
        v("height", height);
        v("segments", segments);
        v("rings", rings);
    }
};

// A ramp: flat bottom, vertical back face at +Z, slope rising from the front bottom edge to the
// back top edge.
struct WedgeShape {
    glm::vec3 size{1.0f};
    template <class V> void fields(V& v) { v("size", size); }
};

// A thick-walled tube (or a sector of one) along Y: pipe walls, rings, curved rails.
struct TubeShape {
    float innerRadius = 0.4f;
    float outerRadius = 0.5f;
    float height = 1.0f;
    float arcDegrees = 360.0f;
    int segments = 32;
    template <class V> void fields(V& v) {
        v("innerRadius", innerRadius);
        v("outerRadius", outerRadius);
        v("height", height);
        v("arcDegrees", arcDegrees);
        v("segments", segments);
    }
};

// A ring in the XZ plane (or a sector of one): pipe bends and rims. innerRadius above 0 makes a
// hollow tube of that bore.
struct TorusShape {
    float majorRadius = 1.0f;
    float minorRadius = 0.25f;
    float innerRadius = 0.0f;
    float arcDegrees = 360.0f;
    int segments = 32;
    int sides = 16;
    template <class V> void fields(V& v) {
        v("majorRadius", majorRadius);
        v("minorRadius", minorRadius);
        v("innerRadius", innerRadius);
        v("arcDegrees", arcDegrees);
        v("segments", segments);
        v("sides", sides);
    }
};

using MeshShape =
    std::variant<BoxShape, PlaneShape, SphereShape, CylinderShape, CapsuleShape, WedgeShape, TubeShape, TorusShape>;

// The kind names content uses: "box", "plane", "sphere", "cylinder", "capsule", "wedge",
// "tube", "torus".
std::string_view ShapeKindName(const MeshShape& shape);
// A shape of that kind with default parameters, or nothing for an unknown name.
std::optional<MeshShape> MakeShape(std::string_view kind);

// Out-of-range parameters are clamped to the nearest valid shape (at least 3 segments, a tube
// wall of positive thickness...), so content never produces a broken mesh.
MeshData GenerateMesh(const MeshShape& shape);

}  // namespace platform
