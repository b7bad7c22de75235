/*
 * Turns one completion group into the list of moves that meets it, in the group's own order. It
 * throws at the first thing the level lacks, so a caller gets a full list or none.
 */
#include "level/level_solution.h"

#include <stdexcept>
#include <string>

#include "level/level_controller.h"
#include "level/movable_part_controller.h"

namespace ballroute {

std::vector<SolutionMove> LevelSolution(const LevelController& level, std::size_t group) {
    if (level.completionConditionGroups.empty())
        throw std::runtime_error("the level has no completion group (completionConditionGroups), so no solution to play");
    // group counts from 0 while the messages count from 1: asking for group 2 of a level with two
    // groups reports "completion group 3".
    if (group >= level.completionConditionGroups.size())
        throw std::runtime_error("the level has no completion group " + std::to_string(group + 1));
    const auto& conditions = level.completionConditionGroups[group].condition;
    const std::string which = group == 0 ? "the first completion group" : "completion group " + std::to_string(group + 1);
    if (conditions.empty()) throw std::runtime_error(which + " has no condition");
    std::vector<SolutionMove> moves;
    moves.reserve(conditions.size());
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        MovablePartController* part = conditions[i].part.get();
        if (!part)
            throw std::runtime_error("condition " + std::to_string(i + 1) + " of " + which + " names no part");
        moves.push_back({part, conditions[i].completionValue});
    }
    return moves;
}

}  // namespace ballroute
