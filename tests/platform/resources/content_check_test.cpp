// [ContentCheck] Every bad file of a content folder is reported once; the program's exit status
// tells CI whether the folder is good.
#include <sys/wait.h>

#include <cstdio>
#include <memory>

#include <gtest/gtest.h>

#include "platform/resources/content_check.h"
#include "test_components.h"

using namespace testing_content;

namespace {

TEST(ContentCheckTest, ReportsEachBadFileOnce) {
    TempContent content;
    content.CopyFixtures();
    content.Write("bad_json.json", "{\"name\": ");
    content.Write("levels/uses_broken.json", R"({"children": [{"template": "parts/broken"}]})");
    content.Write("parts/broken.json", R"({"components": [{"type": "Turret", "balls": 3}]})");
    content.Write("assets/more.json", R"({"tints": {"Pink": {"color": "pink"}}})");
    platform::Resources resources(content.dir());
    RegisterTestContent(resources);

    std::vector<std::string> files;
    for (const platform::ContentError& error : platform::CheckContent(resources)) files.push_back(error.file());
    // levels/uses_broken.json fails only through parts/broken.json, which is reported for it.
    EXPECT_EQ(files, (std::vector<std::string>{"bad_json.json", "parts/broken.json", "assets/more.json"}));
}

// A file that cannot even be looked at (a link to itself) is one more bad file, not the end of the check.
TEST(ContentCheckTest, ReportsFilesThatCannotBeReadAlongsideTheOthers) {
    TempContent content;
    content.CopyFixtures();
    std::filesystem::create_symlink("loop.json", content.dir() / "levels" / "loop.json");
    std::filesystem::create_symlink("loop.json", content.dir() / "assets" / "loop.json");
    platform::Resources resources(content.dir());
    RegisterTestContent(resources);

    std::vector<std::string> messages;
    for (const platform::ContentError& error : platform::CheckContent(resources)) messages.push_back(error.what());
    EXPECT_EQ(messages, (std::vector<std::string>{"levels/loop.json: cannot read the file: Too many levels of symbolic links",
                                                  "assets/loop.json: cannot read the file: Too many levels of symbolic links"}));
}

struct CheckerRun {
    int status;
    std::string output;
};

CheckerRun RunChecker(const std::string& folder) {
    const std::string command = std::string(BALLROUTE_CONTENT_CHECK) + " " + folder + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    CheckerRun run{-1, {}};
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe.get())) run.output += buffer;
    const int status = pclose(pipe.release());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(ContentCheckTest, ProgramExitsOneOnABadFolderAndZeroOnAGoodOne) {
    const std::string fixtures = std::string(BALLROUTE_TEST_CONTENT_DIR) + "/content-check/";
    const CheckerRun good = RunChecker(fixtures + "good");
    EXPECT_EQ(good.status, 0) << good.output;

    const CheckerRun bad = RunChecker(fixtures + "bad");
    EXPECT_EQ(bad.status, 1) << bad.output;
    EXPECT_NE(bad.output.find("bad_json.json: bad JSON at line 4, column 1"), std::string::npos) << bad.output;
    EXPECT_NE(bad.output.find(R"(unknown_type.json: /components/0/type: unknown component type "NoSuchController")"),
              std::string::npos)
        << bad.output;
    EXPECT_EQ(bad.output.find("fine.json"), std::string::npos) << bad.output;
}

// One small level per rule; levels/Good.json keeps them all (two turrets sharing six balls, a
// portal riding on a part, a turned gate whose first right point faces its way, an obstacle on
// layer 8; waypoints/OneWaypoint is a waypoint level with its waypoint), and FiveTurrets, a bonus
// level, takes its colours from the bonus schemes.
TEST(ContentCheckTest, ProgramReportsEachBrokenLevelRuleWithItsFileAndObject) {
    const CheckerRun run = RunChecker(std::string(BALLROUTE_TEST_CONTENT_DIR) + "/content-check/level-rules");
    EXPECT_EQ(run.status, 1) << run.output;
    const char* expected[] = {
        R"(levels/NestedHole.json: object "NestedHole/Holes/Hole": a hole below a direct child of the level root)",
        R"(levels/FiveTurrets.json: object "FiveTurrets": 5 turrets in sequence 0, from "FiveTurrets/Turret1": )"
        "at most 4 turrets may share a sequence",
        R"(levels/ThreeTurrets.json: object "ThreeTurrets": its turrets take 3 ball colours, but )"
        "GameManager.colorSchemes[1] in scene/main.json holds 2",
        R"(levels/UnevenBalls.json: object "UnevenBalls": ballCount 5 does not divide evenly among its 2 turrets)",
        R"(levels/StrayCondition.json: object "StrayCondition": completionConditionGroups[0].condition[0] names no part)",
        R"(levels/BackwardsGate.json: object "BackwardsGate/Gate": its first right raycast point )"
        R"("BackwardsGate/Gate/Arm/RightTip" faces against the way its edge travels as the yaw grows)",
        R"(levels/LooseObstacle.json: object "LooseObstacle/Spike": an obstacle on layer 0)",
        "levels/waypoints/NoWaypoint.json: /children: a level of the waypoints folder without a waypoint",
        R"(levels/StrayTutorialStep.json: object "StrayTutorialStep": TutorialController.tutorialSteps[0] )"
        R"(("StrayTutorialStep/Step").assignedPart names "StrayTutorialStep/Parts/Gate", which is not one of the )"
        "level's parts",
    };
    for (const char* line : expected) EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    EXPECT_EQ(run.output.find("Good.json"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("OneWaypoint.json"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("FiveTurrets.json: object \"FiveTurrets\": its turrets take"), std::string::npos)
        << run.output;
}

}  // namespace
