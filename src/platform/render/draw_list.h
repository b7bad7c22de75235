// What one frame draws, gathered from the scene without any graphics API: the cameras, the
// light, mesh items and world-space quads (sprites, 3D text), and per camera the order to draw
// them in. The GL backend walks it; tests read it headless.
//
// Order: ascending render queue. Opaque queues (up to 2500) group items that can share one
// instanced draw (same mesh, texture and state, any colour); transparent queues (above 2500)
// draw back to front. Ties keep hierarchy order. Collecting and sorting reuse their storage, so
// a steady scene allocates nothing per frame.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace platform {

class Scene;
class Camera;
class CanvasSystem;
struct AtlasBitmap;
class DirectionalLight;

// A corner of a world-space quad; four make a quad (triangles 0 1 2 and 0 2 3).
struct QuadVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

// What a world quad samples.
enum class QuadSource : std::uint8_t {
    Texture,     // the item's texture (white when none), straight alpha
    SpriteAtlas, // the canvas sprite atlas, a distance field
    GlyphAtlas,  // the canvas glyph atlas, a distance field
};

struct DrawItem {
    const Mesh* mesh = nullptr;  // null for a run of world quads
    const Material* material = nullptr;
    const Texture* texture = nullptr;
    const AtlasBitmap* atlas = nullptr;  // for quads that sample a canvas atlas
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    glm::vec3 worldCenter{0.0f};  // for back-to-front sorting
    std::uint32_t firstQuad = 0;
    std::uint32_t quadCount = 0;
    QuadSource quadSource = QuadSource::Texture;
    int queue = Material::kQueueGeometry;
    bool castShadows = false;
    bool receiveShadows = false;
    std::uint32_t sequence = 0;  // hierarchy order
    float sortKey = 0.0f;        // per camera: distance along its view axis
};

class DrawList {
public:
    static constexpr int kLastOpaqueQueue = 2500;
    static bool IsTransparentQueue(int queue) { return queue > kLastOpaqueQueue; }

    // Gathers every active and enabled renderer, camera and the first light of the scene.
    // Sprites and 3D text need the canvas's atlases; without a canvas they are left out.
    void Collect(const Scene& scene, CanvasSystem* canvas);
    // Orders the items for one camera; see order().
    void SortFor(const glm::vec3& cameraPosition, const glm::vec3& cameraForward);

    const std::vector<DrawItem>& items() const { return items_; }
    // Indices into items(), in drawing order (after SortFor).
    const std::vector<std::uint32_t>& order() const { return order_; }
    const std::vector<QuadVertex>& quadVertices() const { return quadVertices_; }
    // Cameras by ascending depth.
    const std::vector<const Camera*>& cameras() const { return cameras_; }
    const DirectionalLight* light() const { return light_; }

    // Whether two items may share one instanced draw.
    static bool CanBatch(const DrawItem& a, const DrawItem& b);

    // Used by renderer components to append their quads while collecting.
    void AddQuads(const QuadVertex* vertices, std::uint32_t quadCount, DrawItem item);

private:
    void Visit(const class Transform& transform, CanvasSystem* canvas);

    std::vector<DrawItem> items_;
    std::vector<std::uint32_t> order_;
    std::vector<QuadVertex> quadVertices_;
    std::vector<const Camera*> cameras_;
    const DirectionalLight* light_ = nullptr;
};

}  // namespace platform
