// The arrangements of a level's movable parts that the tools try: each part a value on a grid of
// its own range (yaw for a rotate part, rail offset for a slide part), the way the player leaves
// it before Go.
//
// A part's range is every snap step its limits allow: yaws 0, s, 2s... below 360 for a rotate
// part, offsets from the left limit to the right one for a slide part. A range of more than
// maxValuesPerPart steps is thinned to every k-th step, counted from the value the first
// completion group gives the part (so the grid holds the solution), with k the smallest stride
// that leaves at most maxValuesPerPart values. Parts the player cannot move are left where they
// stand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ballroute {

class LevelController;
class MovablePartController;

struct ArrangementGrid {
    // Every step of a part of 15-degree snaps, or of a rail of up to 24 steps.
    int maxValuesPerPart = 24;
};

struct PartRange {
    std::string part;  // the part's object name
    bool rotate = true;
    int steps = 0;              // snap steps its limits allow: the player's choice
    std::vector<float> values;  // the thinned grid the tools try
};

// The movable parts of the level, in scene order, with their ranges.
std::vector<PartRange> ArrangementRanges(const LevelController& level, const ArrangementGrid& grid);

// The number of arrangements of the thinned grids (the product of their sizes; 1 for no parts),
// and of the player's full choice.
std::int64_t ArrangementCount(const std::vector<PartRange>& ranges);
std::int64_t PositionCount(const std::vector<PartRange>& ranges);

// The values of arrangement index (0 to ArrangementCount - 1), the first part's value varying
// slowest.
std::vector<float> ArrangementValues(const std::vector<PartRange>& ranges, std::int64_t index);

// Puts every movable part at its value (ranges and values as ArrangementRanges gave them for this
// level). Throws std::runtime_error when the level's parts differ from the ranges.
void SetArrangement(LevelController& level, const std::vector<PartRange>& ranges, const std::vector<float>& values);

// Puts one part at a position value.
void SetPartValue(MovablePartController& part, float value);

}  // namespace ballroute
