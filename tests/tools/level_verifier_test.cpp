// [LevelVerifier] The verifier's checks on the fixture content of tests/content/level-verifier: the
// real main scene with a catalogue of its own (a gate level with a true solution, the same level
// with its start position as the solution, and the first again as a bonus level), plus levels
// outside the catalogue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "tools/catalogue_levels.h"
#include "tools/level_check.h"
#include "tools/level_report_codec.h"
#include "tools/level_report_table.h"
#include "tools/level_session.h"
#include "tools/scratch_folder.h"

namespace ballroute {
namespace {

const std::filesystem::path kContent = BALLROUTE_TEST_CONTENT_DIR "/level-verifier";

std::string Faults(const LevelReport& report) {
    std::string all;
    for (const std::string& fault : report.faults) all += fault + "\n";
    return all;
}

TEST(LevelVerifier, PassesTheSolvableLevelAsTrackAndBonusEntryAndReportsTheOthersFaults) {
    const ScratchFolder scratch("ballroute-test-level-verifier");
    std::vector<CatalogueLevel> catalogue = LevelSession::ListCatalogue({kContent, scratch.path() / "catalogue"});
    ASSERT_EQ(catalogue.size(), 3u);
    EXPECT_EQ(catalogue[2].kind, CatalogueLevel::Kind::Bonus);
    catalogue.push_back(FindLevel(catalogue, "levels/verifier/NoGroup"));
    catalogue.push_back(FindLevel(catalogue, "levels/verifier/Missing"));
    catalogue.push_back(FindLevel(catalogue, "levels/verifier/BombOnThePath"));
    catalogue.push_back(FindLevel(catalogue, "levels/verifier/WaypointOffThePath"));
    catalogue.push_back(FindLevel(catalogue, "levels/verifier/SecondGroupFails"));

    const struct {
        const char* level;
        const char* fault;  // nullptr: the level passes
    } cases[] = {
        {"levels/verifier/Solvable", nullptr},
        {"levels/verifier/SolvedAtStart", "the parts count as solved at the start"},
        {"levels/verifier/Solvable (bonus)", nullptr},
        {"levels/verifier/NoGroup", "no completion group"},
        {"levels/verifier/Missing", "content error: levels/verifier/Missing.json"},
        // The bomb is ignored once the parts stand solved, so the level is still won.
        {"levels/verifier/BombOnThePath", "a ball hits a bomb at the solution (1 of 1 bombs)"},
        {"levels/verifier/WaypointOffThePath", "1 of the 2 waypoints are missed at the solution"},
        // Its first group is Solvable's; the second leaves the gate along the turret's line.
        {"levels/verifier/SecondGroupFails", "completion group 2: 1 of the 10 fired balls escape at the solution"},
    };
    ASSERT_EQ(catalogue.size(), std::size(cases));
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const LevelReport report = CheckLevel({kContent, scratch.path() / std::to_string(i)}, catalogue[i]);
        SCOPED_TRACE(report.level);
        EXPECT_EQ(report.level, cases[i].level);
        if (!cases[i].fault) {
            EXPECT_TRUE(report.passed()) << Faults(report);
            ASSERT_TRUE(report.secondsToWin.has_value());
            EXPECT_EQ(report.fired, *report.ballCount);
            EXPECT_EQ(report.escaped, 0);
        } else {
            EXPECT_NE(Faults(report).find(cases[i].fault), std::string::npos) << Faults(report);
        }
    }
}

TEST(LevelVerifier, ReportsTheGemsTheSolutionCollects) {
    const ScratchFolder scratch("ballroute-test-level-verifier-gems");
    const LevelReport report =
        CheckLevel({kContent, scratch.path()}, {"levels/verifier/GemsOnAndOffThePath", CatalogueLevel::Kind::Extra, 0, 0});
    EXPECT_TRUE(report.passed()) << Faults(report);
    EXPECT_EQ(report.gems, 2);
    EXPECT_EQ(report.gemsCollected, 1);
}

// A level checked in a worker process reaches the table as if checked here.
TEST(LevelVerifier, ReportReadsBackFromAWorkerWhole) {
    const ScratchFolder scratch("ballroute-test-level-report-codec");
    std::vector<LevelReport> reports;
    reports.push_back(CheckLevel({kContent, scratch.path() / "gems"},
                                 {"levels/verifier/GemsOnAndOffThePath", CatalogueLevel::Kind::Extra, 0, 0}));
    reports.push_back(CheckLevel({kContent, scratch.path() / "second"},
                                 {"levels/verifier/SecondGroupFails", CatalogueLevel::Kind::Extra, 0, 0}));
    reports[0].arrangements = 24;
    reports[0].winningArrangements = 5;
    reports[0].replayed = 2;
    reports[1].ballCount.reset();
    reports[1].secondsToWin.reset();
    std::vector<LevelReport> back;
    for (const LevelReport& report : reports) back.push_back(DecodeReport(EncodeReport(report)));
    EXPECT_EQ(FormatReportTable(back), FormatReportTable(reports));
    EXPECT_EQ(FormatFailures(back), FormatFailures(reports));
    ASSERT_EQ(back[0].ranges.size(), 1u);
    EXPECT_EQ(back[0].ranges[0].values, reports[0].ranges[0].values);
    EXPECT_EQ(back[0].groups, reports[0].groups);
    EXPECT_EQ(back[0].sequences, 1);
    EXPECT_THROW(DecodeReport("{}"), std::runtime_error);
}

// The stored progress that Start writes makes the game's own start-up load each kind of entry.
TEST(LevelVerifier, SessionsLoadTrackBonusAndExtraLevelsTheWayTheGameDoes) {
    const ScratchFolder scratch("ballroute-test-level-session");
    const struct {
        CatalogueLevel level;
        bool bonus;
    } cases[] = {
        {{"levels/verifier/SolvedAtStart", CatalogueLevel::Kind::Track, 0, 1}, false},
        {{"levels/verifier/Solvable", CatalogueLevel::Kind::Bonus, 0, 0}, true},
        {{"levels/verifier/NoGroup", CatalogueLevel::Kind::Extra, 0, 0}, false},
    };
    int run = 0;
    for (const auto& c : cases) {
        LevelSession session({kContent, scratch.path() / std::to_string(run++)});
        session.Start(c.level);
        EXPECT_EQ(session.game().loading.currentLevelPath(), c.level.path);
        EXPECT_EQ(session.game().loading.playingBonusLevel, c.bonus) << c.level.path;
    }
}

}  // namespace
}  // namespace ballroute
