/*
 * Turns one named atlas sprite into four world-space corners and hands them to the draw list. The
 * name is looked up on every call, so a changed field shows in the next list built.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/canvas/canvas_system.h"
#include "platform/core/game_object.h"
#include "platform/render/world_quad_material.h"

namespace platform {

void SpriteRenderer::AddTo(DrawList& list, CanvasSystem& canvas) const {
    if (sprite.empty()) return;
    const Sprite* found = canvas.sprites().Find(sprite);
    if (!found) return;
    const glm::mat4& model = transform().localToWorldMatrix();
    const glm::vec2 h = size * 0.5f;
    // Atlas v runs down: the top edge samples uvMin.y.
    float u0 = found->uvMin.x, u1 = found->uvMax.x, v0 = found->uvMin.y, v1 = found->uvMax.y;
    // Flips swap texture coordinates and leave positions alone, so the corner order stays the
    // same: with u from 0.25 to 0.5, flipX gives the left corners 0.5.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const glm::vec2 local[4] = {{-h.x, h.y}, {h.x, h.y}, {h.x, -h.y}, {-h.x, -h.y}};
    const glm::vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    QuadVertex corners[4];
    for (int c = 0; c < 4; ++c)
        corners[c] = {glm::vec3(model * glm::vec4(local[c], 0.0f, 1.0f)), uv[c], color};
    DrawItem item;
    item.material = &WorldQuadMaterial();
    item.atlas = &canvas.sprites().bitmap();
    item.quadSource = QuadSource::SpriteAtlas;
    item.queue = renderQueue;
    item.worldCenter = glm::vec3(model[3]);
    list.AddQuads(corners, 1, item);
}

}  // namespace platform
