// The verifier's way through the sequences of a shooter level: when the receivers of one sequence
// have their balls and the camera has moved on, the next sequence waits for Go with the parts
// movable again. The play then stands that sequence's parts at their values in the level's first
// completion group, checks that they count as solved, and presses Go again. It also tallies the
// receivers' captures, whose count the level starts afresh in every sequence.
#pragma once

#include <string>
#include <vector>

namespace ballroute {

class LevelController;
class LevelSession;

class SequencePlay {
public:
    // Called every frame of the play, before the outcome is read.
    void Observe(const LevelController& level);
    // Go has been taken back: when the level has moved to a later sequence, plays it and returns
    // true; false for a Go refused in the sequence it was pressed in.
    bool ResumeAtNextSequence(LevelSession& session);

    // Receiver captures over every sequence played.
    int receiverCaptures() const { return earlierCaptures_ + currentCaptures_; }
    int sequencesPlayed() const { return sequence_ + 1; }
    // One sentence for each sequence whose parts, at the solution, did not count as solved.
    const std::vector<std::string>& faults() const { return faults_; }

private:
    int sequence_ = 0;
    int earlierCaptures_ = 0;
    int currentCaptures_ = 0;
    std::vector<std::string> faults_;
};

// Every part of the first completion group that belongs to sequence (all of them in a level of
// one sequence) at its value, then one frame.
void SetSequencePartsToSolution(LevelSession& session, int sequence);

}  // namespace ballroute
