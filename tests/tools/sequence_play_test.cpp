// [LevelVerifier] Levels of several sequences: the verifier plays each sequence with its parts at
// the solution and counts the receivers' captures over all of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/catalogue_levels.h"
#include "tools/level_check.h"
#include "tools/level_session.h"
#include "tools/scratch_folder.h"

namespace ballroute {
namespace {

TEST(LevelVerifier, PlaysEverySequenceOfAShooterLevelAndCountsTheCapturesOfAll) {
    const ScratchFolder scratch("ballroute-test-sequence-play");
    const std::filesystem::path content = BALLROUTE_CONTENT_DIR;
    std::vector<CatalogueLevel> catalogue = LevelSession::ListCatalogue({content, scratch.path() / "catalogue"});
    const LevelReport report =
        CheckLevel({content, scratch.path() / "level"}, FindLevel(catalogue, "levels/multi-sequence/MultiSequence3"));
    std::string faults;
    for (const std::string& fault : report.faults) faults += fault + "\n";
    EXPECT_TRUE(report.passed()) << faults;
    ASSERT_TRUE(report.ballCount);
    EXPECT_EQ(report.fired, 3 * *report.ballCount) << "each of the three sequences fires the level's count";
    EXPECT_EQ(report.captured, 3 * *report.ballCount);
    EXPECT_EQ(report.atStart, "fails: \"One or more balls escaped\"");
}

}  // namespace
}  // namespace ballroute
