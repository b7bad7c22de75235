#include "flow/level_progression.h"

#include <gtest/gtest.h>

namespace ballroute::progression {
namespace {

TEST(LevelProgression, AddLeadingZerosPadsToLengthAndKeepsLongerTextsWhole) {
    struct Case {
        int value;
        int length;
        const char* expected;
    };
    for (const Case& c : {Case{7, 4, "0007"}, Case{12345, 4, "12345"}, Case{1234, 4, "1234"}, Case{104, 4, "0104"},
                          Case{0, 4, "0000"}, Case{7, 0, "7"}, Case{42, 1, "42"}})
        EXPECT_EQ(AddLeadingZeros(c.value, c.length), c.expected) << c.value << " to " << c.length;
}

TEST(LevelProgression, UserFacingNumberCountsLoopsOfTheTrack) {
    EXPECT_EQ(UserFacingLevelNumber(0, 0, 50), 1);
    EXPECT_EQ(UserFacingLevelNumber(3, 2, 50), 104);
    EXPECT_EQ(UserFacingLevelNumber(49, 0, 50), 50);
    EXPECT_EQ(UserFacingLevelNumber(0, 1, 50), 51);
}

TEST(LevelProgression, ConsolidatedNumberCountsBonusLevelsOnceOneWasPlayed) {
    struct Case {
        int userFacing;
        bool enableBonus;
        BonusProgress bonus;
        int expected;
    };
    // A bonus level after every four normal ones: 1, 2, 3, 4, bonus 5, 6, 7, 8, 9, bonus 10.
    const Case cases[] = {
        {4, true, {0, 0, 3, false, false}, 4},   // before any bonus level
        {4, true, {0, 0, 3, true, true}, 5},     // the first bonus level
        {5, true, {1, 0, 3, true, false}, 6},    // the normal level after it
        {8, true, {1, 0, 3, true, true}, 10},    // the second bonus level
        {12, true, {0, 1, 3, true, false}, 15},  // the bonus list wrapped once
        {8, false, {1, 0, 3, true, true}, 8},    // bonus levels off: normal numbers only
        {0, true, {2, 0, 3, true, true}, 3},     // a run that starts on a bonus level
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConsolidatedLevelCount(c.userFacing, c.enableBonus, c.bonus), c.expected) << c.userFacing;
}

TEST(LevelProgression, CadenceTakesTheNextEntryEveryNLevelsAndWraps) {
    struct Case {
        int consolidated;
        int per;
        int size;
        int expected;
    };
    for (const Case& c : {Case{1, 5, 3, 0}, Case{4, 5, 3, 0}, Case{5, 5, 3, 1}, Case{9, 5, 3, 1}, Case{10, 5, 3, 2},
                          Case{14, 5, 3, 2}, Case{17, 5, 3, 0}, Case{35, 5, 3, 1}, Case{3, 0, 4, 3}})
        EXPECT_EQ(CadenceIndex(c.consolidated, c.per, c.size), c.expected) << c.consolidated << " per " << c.per;
}

TEST(LevelProgression, WrapIndexOnlyWrapsAtOrPastTheEnd) {
    EXPECT_EQ(WrapIndex(2, 3), 2);
    EXPECT_EQ(WrapIndex(3, 3), 0);
    EXPECT_EQ(WrapIndex(7, 3), 1);
}

TEST(LevelProgression, ReplayAlternatePlaysFromTheSecondLoopOn) {
    LevelLoaderTrack track;
    track.levels.resize(20);
    track.levels[5].alternateLevelIndexOnReplay = 12;
    EXPECT_EQ(EntryToPlay(track, 5, 0), 5);
    EXPECT_EQ(EntryToPlay(track, 5, 1), 12);
    EXPECT_EQ(EntryToPlay(track, 5, 3), 12);
    EXPECT_EQ(EntryToPlay(track, 6, 1), 6);
}

TEST(LevelProgression, StoredPositionOutsideTheListWrapsAsTheRunDoes) {
    struct Case {
        TrackPosition stored;
        int length;
        TrackPosition expected;
    };
    const Case cases[] = {
        {{3, 2}, 50, {3, 2}},    // fits: unchanged
        {{49, 0}, 50, {49, 0}},  // the last entry
        {{50, 0}, 50, {0, 1}},   // one past the end: the next loop
        {{60, 2}, 50, {0, 3}},   // the track was shortened by an update
        {{-4, 1}, 50, {0, 1}},   // damaged index
        {{2, -3}, 50, {2, 0}},   // damaged loop
        {{3, 0}, 3, {0, 1}},     // a bonus index equal to the list's length
    };
    for (const Case& c : cases)
        EXPECT_EQ(MendPosition(c.stored, c.length), c.expected) << c.stored.index << "," << c.stored.loop;
}

TEST(LevelProgression, EndSequenceFollowsEveryNthLoad) {
    // With the cadence of 2 the counter alternates and every second load shows the chute.
    int counter = 0;
    bool shown[4];
    for (bool& show : shown) {
        const EndSequenceCadence next = NextEndSequence(2, counter);
        show = next.show;
        counter = next.counter;
    }
    EXPECT_FALSE(shown[0]);
    EXPECT_TRUE(shown[1]);
    EXPECT_FALSE(shown[2]);
    EXPECT_TRUE(shown[3]);

    struct Case {
        int every;
        int stored;
        bool show;
        int counter;
    };
    for (const Case& c : {Case{5, 3, false, 4}, Case{5, 4, true, 0}, Case{2, 0, false, 1},
                          // a counter left past the cadence (lowered from 5 to 2) is overdue, not stuck
                          Case{2, 3, true, 0},
                          // a negative counter (damaged store) counts from the start
                          Case{3, -7, false, 1}}) {
        const EndSequenceCadence next = NextEndSequence(c.every, c.stored);
        EXPECT_EQ(next.show, c.show) << c.every << "/" << c.stored;
        EXPECT_EQ(next.counter, c.counter) << c.every << "/" << c.stored;
    }
}

}  // namespace
}  // namespace ballroute::progression
