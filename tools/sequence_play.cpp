/*
 * Carries a play from one sequence to the next and adds up captures on the way. Observe tracks the
 * current sequence's count; ResumeAtNextSequence banks it, sets the next parts and presses Go.
 */
#include "tools/sequence_play.h"

#include <algorithm>

#include "flow/game_manager.h"
#include "level/level_controller.h"
#include "level/level_solution.h"
#include "level/movable_part_controller.h"
#include "tools/part_arrangement.h"
#include "tools/level_session.h"

namespace ballroute {

// Once the level has moved on, its count belongs to the next sequence and is ignored until the
// resume.
void SequencePlay::Observe(const LevelController& level) {
    if (level.currentSequence != sequence_) return;
    currentCaptures_ = std::max(currentCaptures_, level.ballCapturedByReceiverCount);
}

bool SequencePlay::ResumeAtNextSequence(LevelSession& session) {
    LevelController& level = session.level();
    if (level.currentSequence <= sequence_) return false;
    earlierCaptures_ += currentCaptures_;
    currentCaptures_ = 0;
    sequence_ = level.currentSequence;
    SetSequencePartsToSolution(session, sequence_);
    // A fault is only recorded; Go is pressed all the same.
    if (!level.AreCompletionConditionsMet())
        faults_.push_back("the parts at the first completion group do not count as solved in sequence " +
                          std::to_string(sequence_));
    session.game().play.OnGoButtonPressed();
    return true;
}

void SetSequencePartsToSolution(LevelSession& session, int sequence) {
    LevelController& level = session.level();
    // Without a completion group nothing moves and no frame runs.
    if (level.completionConditionGroups.empty()) return;
    for (const SolutionMove& move : LevelSolution(level)) {
        if (level.multiSequenceEnabled && move.part->sequenceNumber != sequence) continue;
        SetPartValue(*move.part, move.value);
    }
    session.RunFrame();
}

}  // namespace ballroute
