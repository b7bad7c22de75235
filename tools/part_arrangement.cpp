/*
 * Turns a level's movable parts into grids of values, numbers the combinations and stands the
 * parts at one of them. ArrangementRanges lists each part's snap steps, finds the one nearest its
 * solution and thins the list around it. ArrangementValues decodes an index into one value per
 * range, which SetArrangement hands to the parts. Ranges and values are matched by position, so
 * their order must stay as ArrangementRanges gave it.
 */
#include "tools/part_arrangement.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "level/level_controller.h"
#include "level/movable_part_controller.h"
#include "platform/core/game_object.h"

namespace ballroute {
namespace {

// A slide part without limits runs until something stops it; the board is 16 long, so no rail
// offset beyond this reaches anything.
constexpr float kUnlimitedRailReach = 8.0f;
// Steps are multiples of the snap; this keeps 359.99 from counting as a step of its own.
constexpr float kStepTolerance = 1e-3f;

// The count is rounded up so that a snap that does not divide the turn keeps its last yaw: a snap
// of 50 gives 7.2, so 8 candidates, 0 to 350. The snap is a divisor and must be above zero.
std::vector<float> SnapSteps(const MovablePartController& part) {
    const float f = part.snapFrequency;
    std::vector<float> steps;
    if (part.movableType == MovablePartController::MovableType::Rotate) {
        const int count = static_cast<int>(std::ceil(360.0f / f - kStepTolerance));
        for (int k = 0; k < count; ++k)
            if (part.AllowsPositionValue(static_cast<float>(k) * f)) steps.push_back(static_cast<float>(k) * f);
        return steps;
    }
    const float left = part.limitMovement ? part.limitLeftMovementAmount : kUnlimitedRailReach;
    const float right = part.limitMovement ? part.limitRightMovementAmount : kUnlimitedRailReach;
    // The tolerance keeps a limit that is a whole number of snaps from being lost to rounding.
    // Limits of 1 left and 2 right with a snap of 0.5 give k from -2 to 4, seven offsets.
    const int first = static_cast<int>(std::ceil(-left / f - kStepTolerance));
    const int last = static_cast<int>(std::floor(right / f + kStepTolerance));
    for (int k = first; k <= last; ++k) steps.push_back(static_cast<float>(k) * f);
    return steps;
}

// Where the first completion group puts the part, if it names it.
const float* SolutionValue(const LevelController& level, const MovablePartController& part) {
    if (level.completionConditionGroups.empty()) return nullptr;
    for (const auto& condition : level.completionConditionGroups.front().condition)
        if (condition.part.get() == &part) return &condition.completionValue;
    return nullptr;
}

// Yaw distance goes the short way round: for 355, step 0 is 5 away and beats 345 at 10. Ties keep
// the earlier step. The steps must not be empty, as index 0 is returned regardless.
std::size_t NearestStep(const std::vector<float>& steps, float value, bool rotate) {
    auto distance = [&](float step) {
        const float d = std::fabs(step - value);
        return rotate ? std::min(d, 360.0f - d) : d;
    };
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < steps.size(); ++i)
        if (distance(steps[i]) < distance(steps[nearest])) nearest = i;
    return nearest;
}

std::vector<float> Thin(const std::vector<float>& steps, std::size_t anchor, bool rotate, int maxValues) {
    const std::size_t n = steps.size();
    const std::size_t limit = static_cast<std::size_t>(std::max(1, maxValues));
    if (n <= limit) return steps;
    // Rounded up so that the limit holds: 50 steps with a limit of 24 give 73 / 24 = 3, which
    // leaves 17 values.
    const std::size_t stride = (n + limit - 1) / limit;
    std::vector<float> values;
    if (rotate) {
        // Round the circle from the anchor; a full turn has no ends.
        for (std::size_t k = 0; k < n && values.size() < limit; k += stride) values.push_back(steps[(anchor + k) % n]);
        std::sort(values.begin(), values.end());
        return values;
    }
    // The remainder is the lowest index whose strides still land on the anchor: anchor 17 with
    // stride 3 starts at 2 and passes 5, 8, 11 and 14.
    for (std::size_t i = anchor % stride; i < n; i += stride) values.push_back(steps[i]);
    return values;
}

}  // namespace

std::vector<PartRange> ArrangementRanges(const LevelController& level, const ArrangementGrid& grid) {
    std::vector<PartRange> ranges;
    for (const auto& ref : level.levelParts) {
        const MovablePartController* part = ref.get();
        if (!part || part->MovementDisabled) continue;
        const bool rotate = part->movableType == MovablePartController::MovableType::Rotate;
        const std::vector<float> steps = SnapSteps(*part);
        // An empty range would make the arrangement count zero and leave NearestStep no step to
        // point at.
        if (steps.empty()) continue;
        const float* solution = SolutionValue(level, *part);
        const float anchorValue = solution ? *solution : part->GetPartPositionValue();
        PartRange range;
        range.part = part->gameObject().name();
        range.rotate = rotate;
        range.steps = static_cast<int>(steps.size());
        range.values = Thin(steps, NearestStep(steps, anchorValue, rotate), rotate, grid.maxValuesPerPart);
        ranges.push_back(std::move(range));
    }
    return ranges;
}

std::int64_t ArrangementCount(const std::vector<PartRange>& ranges) {
    std::int64_t count = 1;
    for (const PartRange& range : ranges) count *= static_cast<std::int64_t>(range.values.size());
    return count;
}

std::int64_t PositionCount(const std::vector<PartRange>& ranges) {
    std::int64_t count = 1;
    for (const PartRange& range : ranges) count *= range.steps;
    return count;
}

// Reads the index as a number with one digit per range, the last range first. With sizes 2 and 3,
// index 4 gives 4 % 3 = 1 for the second part and 4 / 3 = 1 for the first.
std::vector<float> ArrangementValues(const std::vector<PartRange>& ranges, std::int64_t index) {
    std::vector<float> values(ranges.size());
    for (std::size_t i = ranges.size(); i-- > 0;) {
        const auto n = static_cast<std::int64_t>(ranges[i].values.size());
        values[i] = ranges[i].values[static_cast<std::size_t>(index % n)];
        index /= n;
    }
    return values;
}

void SetPartValue(MovablePartController& part, float value) {
    if (part.movableType == MovablePartController::MovableType::Rotate) part.SetYaw(value);
    else part.SetRailOffset(value);
}

void SetArrangement(LevelController& level, const std::vector<PartRange>& ranges, const std::vector<float>& values) {
    std::size_t next = 0;
    for (const auto& ref : level.levelParts) {
        MovablePartController* part = ref.get();
        if (!part || next == ranges.size() || part->gameObject().name() != ranges[next].part) continue;
        SetPartValue(*part, values.at(next));
        next += 1;
    }
    // Checked after the walk, so parts matched before a mismatch have already moved.
    if (next != ranges.size()) throw std::runtime_error("the level's parts differ from the arrangement's");
}

}  // namespace ballroute
