// Sprites of patterned shapes, for icons that show how a surface is dressed: a tile, a part (a
// rounded bar) and a ball (a disc), each plain and crossed by each pattern. Names are the shape
// alone ("tile", "part", "ball") or the shape and the pattern ("tile_checker", "ball_stripes");
// patterns are stripes, checker, dots, waves, grid and diamonds. A patterned sprite covers only
// the pattern's marks inside the shape, so it is drawn over the plain one in a second colour.
#pragma once

#include <span>

#include "platform/canvas/sprite_set.h"

namespace platform {

std::span<const SpriteShape> PatternSprites();

}  // namespace platform
