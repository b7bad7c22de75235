// A level's solution: the parts of one of its completion groups (the first unless told), each
// with the position value (yaw in degrees, or rail offset) that the group asks of it. The level
// tools play it and the driver reports it, so that both mean the same moves by "the solution".
#pragma once

#include <cstddef>
#include <vector>

namespace ballroute {

class LevelController;
class MovablePartController;

struct SolutionMove {
    MovablePartController* part = nullptr;
    float value = 0.0f;
};

// Throws std::runtime_error saying what the level lacks: a group, a condition, or a condition's part.
std::vector<SolutionMove> LevelSolution(const LevelController& level, std::size_t group = 0);

}  // namespace ballroute
