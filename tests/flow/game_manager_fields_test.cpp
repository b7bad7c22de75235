// The scene's JSON names the game manager's fields flat: each reaches the concern that owns it,
// and what the game keeps while it runs is no content field.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "flow/game_content.h"
#include "game_fixture.h"
#include "platform/resources/content_error.h"
#include "platform/resources/resources.h"

namespace ballroute::testing {
namespace {

// The fields text is spliced in raw after the type's comma, so it must be at least one valid JSON
// member. The stream is a temporary that closes at the end of the statement, so the file is
// complete before anything loads it.
void WriteHub(const std::filesystem::path& dir, const std::string& name, const std::string& fields) {
    std::ofstream(dir / (name + ".json")) << R"({"active": false, "components": [{"type": "GameManager", )" << fields
                                          << "}]}";
}

// Needs no full game: a bare engine supplies the scene, and a Resources made on the test's folder
// reads the files.
TEST(GameManagerFields, FlatNamesReachTheirConcernsAndRunTimeStateIsNotContent) {
    const auto dir = FreshDataDir();
    WriteHub(dir, "hub",
             R"("enableTestMode": true, "ballPoolSize": 12, "levelsPerTheme": 3, "maxDistanceToFindNearestPart": 4.5,
                "bombExplosionForce": 7, "minCoinAward": 2, "minTimeBetweenHaptics": 0.5, "enableDebugText": true)");
    const char* runTime[] = {"currentBallIndex", "touchedPart",      "goButtonPressed", "levelCompleted",
                             "nextHapticTime",   "currentCoinCount", "tesselIsReady",   "rewardedVideoType"};
    // One file per name, because a load stops at its first error and would hide the remaining
    // names.
    for (const char* name : runTime) WriteHub(dir, name, "\"" + std::string(name) + "\": null");

    platform::Engine engine;
    platform::Resources resources(dir);
    RegisterGameContent(resources);
    const GameManager& gm = *resources.Instantiate("hub", engine.scene()).GetComponent<GameManager>();
    EXPECT_TRUE(gm.enableTestMode);
    EXPECT_EQ(gm.pools.ballPoolSize, 12);
    EXPECT_EQ(gm.loading.levelsPerTheme, 3);
    EXPECT_FLOAT_EQ(gm.input.maxDistanceToFindNearestPart, 4.5f);
    EXPECT_FLOAT_EQ(gm.play.bombExplosionForce, 7.0f);
    EXPECT_EQ(gm.win.minCoinAward, 2);
    EXPECT_FLOAT_EQ(gm.sound.minTimeBetweenHaptics, 0.5f);
    EXPECT_TRUE(gm.developerLog.enableDebugText);

    for (const char* name : runTime) {
        try {
            resources.Load(name);
            // Reached only when the load did not throw. It does not end the test, so the other
            // names are still checked.
            ADD_FAILURE() << name << " was read as content";
        } catch (const platform::ContentError& error) {
            // A ContentError for another reason is not enough: the message must call this very
            // field unknown.
            EXPECT_NE(std::string(error.what()).find("unknown field \"" + std::string(name) + "\""), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
}  // namespace ballroute::testing
