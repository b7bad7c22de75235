// A sprite of the canvas's sprite atlas drawn as a quad in the world, in its object's local XY
// plane centred on the origin (markers, arrows, ticks). Headless it is just its fields.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/component.h"
#include "platform/render/draw_list.h"
#include "platform/render/material.h"

namespace platform {

class CanvasSystem;

class SpriteRenderer final : public Component {
public:
    std::string sprite;       // name in the sprite atlas
    glm::vec4 color{1.0f};
    glm::vec2 size{1.0f};     // of the sprite's square, in local units
    bool flipX = false;
    bool flipY = false;
    int renderQueue = Material::kQueueTransparent;

    template <class V> void fields(V& v) {
        v("sprite", sprite);
        v("color", color);
        v("size", size);
        v("flipX", flipX);
        v("flipY", flipY);
        v("renderQueue", renderQueue);
    }

    // Adds the quad to the list; nothing for an empty or unknown sprite name.
    void AddTo(DrawList& list, CanvasSystem& canvas) const;
};

}  // namespace platform
