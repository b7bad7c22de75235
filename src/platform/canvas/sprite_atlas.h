// The sprite atlas: every built-in sprite rasterised once, at start-up, as a distance field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/canvas/canvas_draw_list.h"

namespace platform {

struct Sprite {
    std::string name;
    glm::vec2 uvMin{0.0f};  // the nominal square (without padding) in atlas uv
    glm::vec2 uvMax{0.0f};
    glm::vec2 texelUv{0.0f};  // the uv size of one texel
    int size = 0;           // texels of the nominal square
    int padding = 0;        // texels of distance field kept around it on every side
    float border = 0.0f;    // nine-slice border in texels; 0: not sliceable
};

class SpriteAtlas {
public:
    SpriteAtlas();
    // The one atlas of the process, made on first use (it never changes, and rasterising it
    // takes tens of milliseconds, which tests that make many engines would pay again and again).
    static const SpriteAtlas& Shared();

    // Null for an unknown name.
    const Sprite* Find(std::string_view name) const;
    const std::vector<Sprite>& sprites() const { return sprites_; }
    const AtlasBitmap& bitmap() const { return bitmap_; }

private:
    std::vector<Sprite> sprites_;
    AtlasBitmap bitmap_;
};

}  // namespace platform
