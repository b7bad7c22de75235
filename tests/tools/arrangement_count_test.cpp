// [ArrangementCount] The grid of part arrangements, the count played in worker processes, the kept
// record and the verifier's sample held to it, on the fixture content of
// tests/content/level-verifier (Solvable: one gate whose every yaw but the four on and next to the
// turret's line wins; LimitedParts: a limited rotate part, a limited slide part and a fixed one).
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "tools/arrangement_check.h"
#include "tools/arrangement_count.h"
#include "tools/arrangement_record.h"
#include "tools/level_session.h"
#include "tools/part_arrangement.h"
#include "tools/process_pool.h"
#include "tools/scratch_folder.h"

namespace ballroute {
namespace {

const std::filesystem::path kContent = BALLROUTE_TEST_CONTENT_DIR "/level-verifier";
const CatalogueLevel kSolvable{"levels/verifier/Solvable", CatalogueLevel::Kind::Extra, 0, 0};

// The session serves only to load the level, and the ranges come back by value, so they outlive
// it. Each call within a test passes a different data folder, so no session starts on what another
// one left there.
std::vector<PartRange> RangesOf(const CatalogueLevel& level, const std::filesystem::path& data, int maxValues) {
    LevelSession session({kContent, data});
    session.Start(level);
    return ArrangementRanges(session.level(), {maxValues});
}

TEST(ArrangementCount, GridHoldsTheStepsTheLimitsAllowAndThinsFromTheSolution) {
    const ScratchFolder scratch("ballroute-test-arrangement-grid");
    const CatalogueLevel level{"levels/verifier/LimitedParts", CatalogueLevel::Kind::Extra, 0, 0};
    // Each part has six values here, fewer than the 24 allowed, so nothing is thinned.
    const std::vector<PartRange> full = RangesOf(level, scratch.path() / "full", 24);
    // An ASSERT, because the lines below index both ranges.
    ASSERT_EQ(full.size(), 2u) << "the fixed part is no choice of the player's";
    EXPECT_EQ(full[0].part, "Turn");
    // Steps of 15 degrees from -30 to 45, kept within 0 to 360 and sorted: -30 and -15 appear as
    // 330 and 345, after 45.
    EXPECT_EQ(full[0].values, (std::vector<float>{0, 15, 30, 45, 330, 345}));
    EXPECT_EQ(full[1].part, "Rail");
    EXPECT_EQ(full[1].values, (std::vector<float>{-1, -0.5, 0, 0.5, 1, 1.5}));
    EXPECT_EQ(PositionCount(full), 36);
    EXPECT_EQ(ArrangementCount(full), 36);
    // The first part varies slowest.
    EXPECT_EQ(ArrangementValues(full, 0), (std::vector<float>{0, -1}));
    // Index 7 is 1 * 6 + 1: the second value of Turn (15) with the second of Rail (-0.5).
    EXPECT_EQ(ArrangementValues(full, 7), (std::vector<float>{15, -0.5}));
    // Index 35 is 5 * 6 + 5, the last value of both parts and the highest valid index.
    EXPECT_EQ(ArrangementValues(full, 35), (std::vector<float>{345, 1.5}));

    // Every second step, counted from the solution (Turn 30, Rail 1), which stays on the grid.
    const std::vector<PartRange> thin = RangesOf(level, scratch.path() / "thin", 3);
    // The solution's 30 sits at index 2 of the six values, so every second step keeps indices 0, 2
    // and 4. Rail's 1 sits at index 4, which leaves the same three indices.
    EXPECT_EQ(thin[0].values, (std::vector<float>{0, 30, 330}));
    EXPECT_EQ(thin[1].values, (std::vector<float>{-1, 0, 1}));
    // Thinning leaves steps at the full number of values. PositionCount therefore stays at 6 * 6 =
    // 36, while ArrangementCount multiplies the values kept, 3 * 3 = 9.
    EXPECT_EQ(thin[0].steps, 6);
    EXPECT_EQ(PositionCount(thin), 36);
    EXPECT_EQ(ArrangementCount(thin), 9);
}

TEST(ArrangementCount, OutcomesAreTheSameInOneProcessAndInSeveral) {
    const ScratchFolder scratch("ballroute-test-arrangement-count");
    const std::vector<PartRange> ranges = RangesOf(kSolvable, scratch.path() / "ranges", 24);
    // One gate with 24 values makes an arrangement's index its yaw divided by 15, which the
    // indices below rely on.
    ASSERT_EQ(ArrangementCount(ranges), 24);
    ArrangementCountSettings settings{kContent, scratch.path() / "one", {}, 1, 30.0};
    const ArrangementTally one = CountArrangements(settings, kSolvable, ranges);
    // A fresh folder keeps the second count from picking up files of the first.
    settings.scratchDir = scratch.path() / "three";
    settings.processes = 3;
    const ArrangementTally three = CountArrangements(settings, kSolvable, ranges);

    // Compares outcome by outcome, so an answer filed under the wrong arrangement fails here even
    // if the totals agree.
    EXPECT_EQ(one.outcomes, three.outcomes);
    // With nothing broken, the 24 - 20 = 4 arrangements that do not win are real losses.
    EXPECT_EQ(one.broken(), 0);
    // Along the turret's line (the start, 45, and 225) and a step before it (30, 210) the gate
    // lets a ball escape.
    EXPECT_EQ(one.wins(), 20);
    // Indices 2, 3 and 15 are the yaws 30, 45 and 225.
    EXPECT_EQ(one.outcomes[2], ArrangementOutcome::Loses);
    EXPECT_EQ(one.outcomes[3], ArrangementOutcome::Loses);
    EXPECT_EQ(one.outcomes[15], ArrangementOutcome::Loses);
    EXPECT_EQ(one.outcomes[6], ArrangementOutcome::Wins);  // the solution, 90
}

// The steps share one record and build on each other: the first check fills it, and the later ones
// each read it after a further change, so their order matters.
TEST(ArrangementCount, VerifierCountsAndHoldsItsSampleToTheRecord) {
    const ScratchFolder scratch("ballroute-test-arrangement-check");
    ArrangementCheckSettings settings;
    settings.count = {kContent, scratch.path() / "plays", {}, 2, 30.0};
    settings.recordName = "counts.json";
    ArrangementRecord record;

    // CheckArrangements adds its figures and faults to the report CheckLevel returns, so
    // CheckLevel has to run first. Each call gets its own data folder.
    LevelReport counted = CheckLevel({kContent, scratch.path() / "full"}, kSolvable);
    // With sample not yet set, this plays the whole grid and enters the level in record.
    CheckArrangements(settings, kSolvable, counted, record);
    EXPECT_EQ(counted.arrangements, 24);
    EXPECT_EQ(counted.winningArrangements, 20);
    // The one fault comes from the arrangement count, so CheckLevel found none of its own.
    ASSERT_EQ(counted.faults.size(), 1u);
    EXPECT_EQ(counted.faults[0], "too easy: 20 of 24 arrangements win, more than 25%");
    ASSERT_EQ(record.levels.count("levels/verifier/Solvable"), 1u);

    // Two kept outcomes flipped, as if the level or the game had changed since the count: the
    // sample of two replays the middles of the two halves, 6 and 18, and finds both.
    settings.sample = 2;
    // A reference into the record, so the edits reach the next check. It must not be used after
    // record.levels.clear() below, which destroys the string.
    std::string& outcomes = record.levels["levels/verifier/Solvable"].outcomes;
    // Outcome 0 is a loss, as the fault text expected below shows. Index 6 is yaw 90 and index 18
    // is yaw 270, both wins in the count.
    outcomes[6] = '0';
    outcomes[18] = '0';
    LevelReport sampled = CheckLevel({kContent, scratch.path() / "sample"}, kSolvable);
    CheckArrangements(settings, kSolvable, sampled, record);
    EXPECT_EQ(sampled.replayed, 2);
    // The wins are taken from the record, not the replays: 20 less the two flipped gives 18,
    // though both replayed arrangements win.
    EXPECT_EQ(sampled.winningArrangements, 18);
    // The mismatches come first, in sample order, and the verdict on the level last.
    ASSERT_EQ(sampled.faults.size(), 3u);
    EXPECT_EQ(sampled.faults[0],
              "arrangement Gate 90 wins, but counts.json has it loses: find out why, then count the level again (--count)");
    EXPECT_NE(sampled.faults[1].find("arrangement Gate 270 wins"), std::string::npos);
    EXPECT_EQ(sampled.faults[2], "too easy: 18 of 24 arrangements win, more than 25%");

    // The second value was 15. The number of values stays 24, so only a comparison of the values
    // themselves can notice the change.
    record.levels["levels/verifier/Solvable"].ranges[0].values[1] = 20.0f;
    LevelReport regridded = CheckLevel({kContent, scratch.path() / "regrid"}, kSolvable);
    CheckArrangements(settings, kSolvable, regridded, record);
    EXPECT_NE(regridded.faults[0].find("made on other parts or values"), std::string::npos);

    // Since sample is still 2, a level absent from the record is reported, not counted on the
    // spot. Without outcomes there is no share of wins to judge, hence a single fault.
    record.levels.clear();
    LevelReport uncounted = CheckLevel({kContent, scratch.path() / "uncounted"}, kSolvable);
    CheckArrangements(settings, kSolvable, uncounted, record);
    ASSERT_EQ(uncounted.faults.size(), 1u);
    EXPECT_EQ(uncounted.faults[0], "no arrangement count in counts.json: count the level (--count)");
}

TEST(ArrangementCount, RecordReadsBackWhatWasWrittenAndNamesFileAndPathOfABadValue) {
    const ScratchFolder scratch("ballroute-test-arrangement-record");
    ArrangementRecord record;
    // Three values need three outcome digits, and "102" uses each of the three codes once.
    record.levels["levels/a/One"] = {{{"Arm", true, 3, {0, 90, 180}}}, "102"};
    const std::filesystem::path file = scratch.path() / "counts.json";
    WriteArrangementRecord(file, record);
    const ArrangementRecord back = ReadArrangementRecord(file);
    ASSERT_EQ(back.levels.count("levels/a/One"), 1u);
    EXPECT_EQ(back.levels.at("levels/a/One").outcomes, "102");
    EXPECT_TRUE(SameGrid(back.levels.at("levels/a/One"), record.levels["levels/a/One"].ranges));

    // A valid level entry: the first case reads it alone, and the last lists it twice to provoke
    // the duplicate error.
    const std::string level = R"({"level": "L", "parts": [{"part": "Arm", "values": [0, 90]}], "outcomes": "01"})";
    // An empty error means the text must read cleanly. The first case is the sound base, so the
    // failures of the others come from their one change. Places in the errors are JSON pointers
    // counted from 0: /levels/0/parts/0/values/1 is the second value of the first part.
    const struct {
        std::string json;
        std::string error;
    } cases[] = {
        {R"({"timeLimitSeconds": 30, "maxValuesPerPart": 8, "levels": [)" + level + "]}", ""},
        {R"({"timeLimitSeconds": 30, "maxValuesPerPart": 8.5, "levels": []})", "/maxValuesPerPart: expected an integer"},
        {R"({"timeLimitSeconds": 1e999, "maxValuesPerPart": 8, "levels": []})", "bad JSON"},
        {R"({"timeLimitSeconds": -1, "maxValuesPerPart": 8, "levels": []})", "/timeLimitSeconds: expected a number from"},
        {R"({"timeLimitSeconds": 30, "maxValuesPerPart": 8, "levels": [{"level": "L", "parts": [{"part": "Arm", "values": [0, "a"]}], "outcomes": "01"}]})",
         "/levels/0/parts/0/values/1: expected a number"},
        {R"({"timeLimitSeconds": 30, "maxValuesPerPart": 8, "levels": [{"level": "L", "parts": [{"part": "Arm", "values": [0, 90]}], "outcomes": "011"}]})",
         "/levels/0/outcomes: expected 2 outcomes"},
        {R"({"timeLimitSeconds": 30, "maxValuesPerPart": 8, "levels": [{"level": "L", "parts": [{"part": "Arm", "values": [0, 90]}], "outcomes": "0x"}]})",
         "/levels/0/outcomes: expected only the outcomes 0, 1 and 2"},
        {R"({"timeLimitSeconds": 30, "maxValuesPerPart": 8, "levels": [)" + level + "," + level + "]}",
         "/levels/1/level: level L is counted twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // The temporary stream truncates the file and closes it at the end of the statement, so
        // the text is on disk before the read.
        std::ofstream(file) << c.json;
        if (c.error.empty()) {
            EXPECT_NO_THROW(ReadArrangementRecord(file));
            continue;
        }
        // A plain try instead of EXPECT_THROW, because the message is examined too.
        try {
            ReadArrangementRecord(file);
            ADD_FAILURE() << "read without an error";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            // rfind with position 0 matches only at the start, so the message has to begin with
            // the file's path.
            EXPECT_EQ(message.rfind(file.string() + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.error), std::string::npos) << message;
        }
    }
}

TEST(ProcessPool, AnswersEveryJobInOrderAndMarksThoseThatThrow) {
    // A child writing this blocks until the parent reads, so a pool that waited for its children
    // to exit before reading would hang.
    const std::string big(100000, 'x');  // more than a pipe holds at once
    const auto job = [&](std::size_t i) -> std::string {
        if (i == 4) throw std::runtime_error("no");
        return i == 5 ? big : std::to_string(i * 3);
    };
    // One process, fewer than the 7 jobs, and more than there are jobs.
    for (int processes : {1, 3, 20}) {
        SCOPED_TRACE(processes);
        const std::vector<std::string> answers = RunInProcesses(processes, 7, job);
        // The exception of job 4 becomes its own answer, the marker followed by the message, and
        // the other six answers stand.
        EXPECT_EQ(answers, (std::vector<std::string>{"0", "3", "6", "9", std::string(kJobFailed) + "no", big, "18"}));
    }
}

TEST(ProcessPool, ChildThatDiesBeforeAnsweringIsAnError) {
    EXPECT_THROW(RunInProcesses(2, 4,
                                [](std::size_t i) -> std::string {
                                    // _exit ends the process at once with no exception to catch,
                                    // so this job cannot be turned into a marked answer as a
                                    // throwing one is.
                                    if (i == 3) _exit(3);
                                    return "1";
                                }),
                 std::runtime_error);
}

}  // namespace
}  // namespace ballroute
