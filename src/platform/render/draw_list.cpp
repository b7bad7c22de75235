/*
 * Flattens the scene tree into draw items, quad corners, cameras and one light, then sorts item
 * indices for a given camera. Collect walks the hierarchy through Visit, which adds mesh items
 * itself and lets text and sprites add theirs through AddQuads. SortFor runs after Collect, once
 * per camera, and reorders only the index list, so the items keep their collected positions. Items
 * hold raw pointers to meshes, materials and textures, which must outlive the list's use.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <tuple>

#include <glm/geometric.hpp>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"

namespace platform {

void DrawList::Collect(const Scene& scene, CanvasSystem* canvas) {
    items_.clear();
    quadVertices_.clear();
    cameras_.clear();
    light_ = nullptr;
    for (const Transform* root : scene.roots()) Visit(*root, canvas);
    // Insertion sort: stable, and unlike std::stable_sort it never asks for a buffer.
    for (std::size_t i = 1; i < cameras_.size(); ++i)
        for (std::size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j)
            std::swap(cameras_[j], cameras_[j - 1]);
}

// Depth first, parents before children. An inactive or dying object ends the walk here, so its
// whole subtree is left out; a disabled component is skipped alone.
void DrawList::Visit(const Transform& transform, CanvasSystem* canvas) {
    const GameObject& object = transform.gameObject();
    if (!object.activeInHierarchy() || object.destroyRequested()) return;
    for (const auto& component : object.components()) {
        if (!component->isActiveAndEnabled()) continue;
        if (const auto* renderer = dynamic_cast<const MeshRenderer*>(component.get())) {
            if (!renderer->mesh || renderer->mesh->data().indices.empty()) continue;
            // One shared instance, so that items without a material all point at the same address
            // and pass CanBatch's pointer comparison.
            static const Material fallback;
            const Material& material = renderer->sharedMaterial ? *renderer->sharedMaterial : fallback;
            DrawItem item;
            item.mesh = renderer->mesh.get();
            item.material = &material;
            item.texture = material.mainTexture.get();
            item.model = transform.localToWorldMatrix();
            item.color = material.color;
            // Transparent sorting uses the middle of the mesh's bounds, not the object's origin,
            // which may lie far from the visible geometry.
            item.worldCenter = glm::vec3(item.model * glm::vec4(renderer->mesh->bounds().center(), 1.0f));
            item.queue = material.renderQueue;
            // Depth masks and transparent materials never cast shadows, whatever the renderer asks
            // for.
            item.castShadows = renderer->castShadows && material.shading != ShadingModel::DepthMask &&
                               !material.transparent();
            item.receiveShadows = renderer->receiveShadows;
            // The index in items_ doubles as hierarchy order; AddQuads numbers its items the same
            // way, so meshes and quads share one sequence.
            item.sequence = static_cast<std::uint32_t>(items_.size());
            items_.push_back(item);
        } else if (auto* text = dynamic_cast<TextMesh*>(component.get())) {
            if (canvas) text->AddTo(*this, *canvas);
        } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component.get())) {
            if (canvas) sprite->AddTo(*this, *canvas);
        } else if (const auto* camera = dynamic_cast<const Camera*>(component.get())) {
            cameras_.push_back(camera);
        } else if (const auto* light = dynamic_cast<const DirectionalLight*>(component.get())) {
            // The first light met in the walk wins; later ones are ignored.
            if (!light_) light_ = light;
        }
    }
    for (const Transform* child : transform.children()) Visit(*child, canvas);
}

// Takes the item by value and overwrites the fields that tie it to this list; the caller supplies
// the rest, including the material, which SortFor dereferences for opaque queues. vertices must
// hold four corners per quad.
void DrawList::AddQuads(const QuadVertex* vertices, std::uint32_t quadCount, DrawItem item) {
    if (quadCount == 0) return;
    item.mesh = nullptr;
    // Counted in quads, not vertices, and read before the insert: with 12 corners stored, the new
    // run starts at quad 3.
    item.firstQuad = static_cast<std::uint32_t>(quadVertices_.size() / 4);
    item.quadCount = quadCount;
    item.castShadows = false;
    item.sequence = static_cast<std::uint32_t>(items_.size());
    quadVertices_.insert(quadVertices_.end(), vertices, vertices + 4 * quadCount);
    items_.push_back(item);
}

// Quad runs have no mesh and never batch. Different materials may still share a draw if the state
// compared here matches; their colours may differ, since each item carries its own.
bool DrawList::CanBatch(const DrawItem& a, const DrawItem& b) {
    if (!a.mesh || a.mesh != b.mesh || a.queue != b.queue || a.texture != b.texture) return false;
    if (a.receiveShadows != b.receiveShadows) return false;
    const Material& ma = *a.material;
    const Material& mb = *b.material;
    return &ma == &mb || (ma.shading == mb.shading && ma.blend == mb.blend && ma.zWrite == mb.zWrite &&
                          ma.doubleSided == mb.doubleSided && ma.smoothness == mb.smoothness &&
                          ma.textureScale == mb.textureScale);
}

void DrawList::SortFor(const glm::vec3& cameraPosition, const glm::vec3& cameraForward) {
    order_.resize(items_.size());
    for (std::uint32_t i = 0; i < order_.size(); ++i) {
        order_[i] = i;
        DrawItem& item = items_[i];
        // Signed depth along the view axis, not straight-line distance: with the camera at the
        // origin facing +Z, a centre at (9, 0, 12) gets 12. This overwrites the previous camera's
        // keys, so draw one camera's items before sorting for the next.
        item.sortKey = glm::dot(item.worldCenter - cameraPosition, cameraForward);
    }
    // Opaque items: grouped by what an instanced draw must share, so that batchable items sit
    // next to each other. Transparent items: far to near.
    auto stateKey = [](const DrawItem& d) {
        // Comparing the mesh and texture pointers only groups equal ones; which group comes first
        // carries no meaning.
        const Material& m = *d.material;
        return std::make_tuple(static_cast<int>(m.shading), static_cast<int>(m.blend), m.zWrite, m.doubleSided,
                               d.receiveShadows, d.mesh, d.texture);
    };
    std::sort(order_.begin(), order_.end(), [&](std::uint32_t ia, std::uint32_t ib) {
        const DrawItem& a = items_[ia];
        const DrawItem& b = items_[ib];
        if (a.queue != b.queue) return a.queue < b.queue;
        if (IsTransparentQueue(a.queue)) {
            if (a.sortKey != b.sortKey) return a.sortKey > b.sortKey;
        } else {
            const auto ka = stateKey(a), kb = stateKey(b);
            if (ka != kb) return ka < kb;
        }
        // std::sort is not stable, so the unique sequence settles ties and keeps equal items from
        // swapping places between frames.
        return a.sequence < b.sequence;
    });
}

}  // namespace platform
