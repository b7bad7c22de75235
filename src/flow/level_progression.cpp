/*
 * Computes level numbers and list positions from the arguments alone. Nothing is kept between
 * calls, so the caller has to store the returned counters and positions itself. List lookups past
 * the end take a remainder, whereas a mended position starts the next loop at entry 0.
 */
#include "flow/level_progression.h"

#include <algorithm>

namespace ballroute::progression {

// For 7 and width 4 this builds "00007" and keeps the last four characters, "0007".
std::string AddLeadingZeros(int value, int stringLength) {
    const std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) >= stringLength) return digits;
    const std::string padded = std::string(static_cast<std::size_t>(stringLength), '0') + digits;
    return padded.substr(padded.size() - static_cast<std::size_t>(stringLength));
}

int UserFacingLevelNumber(int levelIndex, int loopIndex, int trackLength) {
    return levelIndex + loopIndex * trackLength + 1;
}

// Normal level 9 with bonus index 1, bonus loop 1, three bonus entries and a bonus level in play
// gives 9 + 1 + 3 + 1 = 14.
int ConsolidatedLevelCount(int userFacingLevelNumber, bool enableBonusLevels, const BonusProgress& bonus) {
    if (!enableBonusLevels || !bonus.hasBonusLevelBeenPlayed) return userFacingLevelNumber;
    return userFacingLevelNumber + bonus.bonusLevelIndex + bonus.bonusLevelLoopIndex * bonus.bonusLevelCount +
           (bonus.playingBonusLevel ? 1 : 0);
}

int CadenceIndex(int consolidatedLevelNumber, int levelsPer, int listSize) {
    return WrapIndex(consolidatedLevelNumber / std::max(levelsPer, 1), listSize);
}

int WrapIndex(int index, int listSize) { return index >= listSize && listSize > 0 ? index % listSize : index; }

// An alternate of 0 means none, so entry 0 cannot serve as one.
int EntryToPlay(const LevelLoaderTrack& track, int levelIndex, int loopIndex) {
    const int alternate = track.levels.at(static_cast<std::size_t>(levelIndex)).alternateLevelIndexOnReplay;
    return loopIndex >= 1 && alternate >= 1 ? alternate : levelIndex;
}

TrackPosition MendPosition(TrackPosition stored, int length) {
    TrackPosition mended{std::max(stored.index, 0), std::max(stored.loop, 0)};
    // With five entries, index 7 in loop 1 becomes index 0 in loop 2, not index 2.
    if (mended.index >= length) mended = {0, mended.loop + 1};
    return mended;
}

EndSequenceCadence NextEndSequence(int everyNLevels, int storedCounter) {
    // A counter at or past the cadence (the cadence was lowered, or the store is damaged) is
    // overdue rather than left to count on for ever.
    const int counter = std::max(storedCounter, 0);
    // With a cadence of 3, stored counters 0 and 1 become 1 and 2, and a stored 2 shows the
    // sequence and restarts at 0.
    if (counter + 1 >= everyNLevels) return {true, 0};
    return {false, counter + 1};
}

}  // namespace ballroute::progression
