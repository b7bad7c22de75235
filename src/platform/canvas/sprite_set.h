// The game's own sprites, drawn in code as distance fields: no image files ship with the game.
//
// Each shape is a distance function over its nominal square, x and y in [-1, 1] with y up,
// negative inside, in nominal units. Icons keep their own visual margin inside the square;
// sliceable shapes (rounded boxes) fill it and name the border that nine-slice drawing keeps.
#pragma once

#include <span>
#include <string_view>

#include <glm/vec2.hpp>

namespace platform {

struct SpriteShape {
    std::string_view name;
    int size;         // texels of the nominal square in the atlas
    float border;     // texels from the nominal edge to the slice lines; 0: not sliceable
    float (*distance)(glm::vec2 nominal);
};

// coin, gem, hand, settings, sound_on, sound_off, vibration_on, vibration_off, restart, skip,
// video, shop, tick, arrow_left, arrow_right, arrow_up, lock, star, circle, rounded_rect,
// sunburst.
std::span<const SpriteShape> BuiltInSprites();

}  // namespace platform
