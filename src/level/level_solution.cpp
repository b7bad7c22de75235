#include "level/level_solution.h"

#include <stdexcept>
#include <string>

#include "level/level_controller.h"
#include "level/movable_part_controller.h"

namespace ballroute {

std::vector<SolutionMove> LevelSolution(const LevelController& level) {
    if (level.completionConditionGroups.empty())
        throw std::runtime_error("the level has no completion group (completionConditionGroups), so no solution to play");
    const auto& conditions = level.completionConditionGroups.front().condition;
    if (conditions.empty()) throw std::runtime_error("the first completion group has no condition");
    std::vector<SolutionMove> moves;
    moves.reserve(conditions.size());
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        MovablePartController* part = conditions[i].part.get();
        if (!part)
            throw std::runtime_error("condition " + std::to_string(i + 1) + " of the first completion group names no part");
        moves.push_back({part, conditions[i].completionValue});
    }
    return moves;
}

}  // namespace ballroute
