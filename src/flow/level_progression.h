// The arithmetic of the player's run through the catalogue, apart from the stored settings and
// the scene: level numbers, cadences, replay alternates, wrap-around and the mending of stored
// progress that no longer fits the catalogue.
#pragma once

#include <string>

#include "flow/level_loader_track.h"

namespace ballroute::progression {

// A bonus level follows four normal wins: the count starts at 1 and a load above this plays one.
inline constexpr int kBonusLevelProgressThreshold = 4;

// value in decimal, padded with zeros in front to stringLength; longer texts stay whole.
std::string AddLeadingZeros(int value, int stringLength);

// The player-facing number of a normal level: entry index + loop x track length, from 1.
int UserFacingLevelNumber(int levelIndex, int loopIndex, int trackLength);

struct BonusProgress {
    int bonusLevelIndex = 0;
    int bonusLevelLoopIndex = 0;
    int bonusLevelCount = 0;  // entries in the bonus list
    bool hasBonusLevelBeenPlayed = false;
    bool playingBonusLevel = false;
};
// The consolidated number before the stored floor is applied: normal and bonus levels counted
// together once a bonus level has been played.
int ConsolidatedLevelCount(int userFacingLevelNumber, bool enableBonusLevels, const BonusProgress& bonus);

// Which scheme or theme a consolidated level takes: every levelsPer levels the next one,
// round the list again past its end. levelsPer below 1 counts as 1.
int CadenceIndex(int consolidatedLevelNumber, int levelsPer, int listSize);
// An index kept inside a list by wrapping it round once it reaches the end.
int WrapIndex(int index, int listSize);

// The entry a track plays for a stored position: its replay alternate from the second loop on.
int EntryToPlay(const LevelLoaderTrack& track, int levelIndex, int loopIndex);

struct TrackPosition {
    int index = 0;
    int loop = 0;
    friend bool operator==(const TrackPosition&, const TrackPosition&) = default;
};
// Stored progress brought back inside a list of `length` entries the way the run itself wraps:
// at or past the end it is the start of the next loop; a negative index or loop (a damaged store)
// counts from the start.
TrackPosition MendPosition(TrackPosition stored, int length);

struct EndSequenceCadence {
    bool show = false;
    int counter = 0;  // "EndSequenceLevelCounter" after this load
};
// The end-sequence decision of one normal level load with a cadence of 2 or more (below 2 the
// chute follows every load and the counter is left alone).
EndSequenceCadence NextEndSequence(int everyNLevels, int storedCounter);

}  // namespace ballroute::progression
