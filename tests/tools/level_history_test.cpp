// [LevelSession] A level plays the same whatever the process did before its Go: its solution's
// run ends in the same state, at the same frame, when the level is the first one loaded, when it
// follows other levels played to their end in the same game, and when the player waits before Go.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "tools/catalogue_levels.h"
#include "tools/level_check.h"
#include "tools/level_session.h"
#include "tools/scratch_folder.h"
#include "tools/sequence_play.h"

namespace ballroute {
namespace {

// How a solution's run ended: the outcome, the frames from Go, and an FNV-1a hash of the position
// of every ball the run fired (the pool's first ones: its cursor starts again at each level).
struct RunEnd {
    Play::End end = Play::End::TimedOut;
    long frames = 0;
    int fired = 0;
    std::string hash;

    bool operator==(const RunEnd&) const = default;
};

std::ostream& operator<<(std::ostream& out, const RunEnd& run) {
    const char* ends[] = {"won", "failed", "refused", "timed out"};
    return out << "{" << ends[static_cast<int>(run.end)] << " after " << run.frames << " frames, " << run.fired
               << " fired, hash " << run.hash << "}";
}

std::string PositionHash(const GameManager& game, int balls) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    const auto& pool = game.pools.ballPool;
    for (int i = 0; i < balls && i < static_cast<int>(pool.size()); ++i) {
        const glm::vec3 p = pool[static_cast<std::size_t>(i)]->transform().position();
        for (const float f : {p.x, p.y, p.z}) {
            const auto bits = std::bit_cast<std::uint32_t>(f);
            for (int b = 0; b < 4; ++b) hash = (hash ^ ((bits >> (8 * b)) & 0xffu)) * 0x100000001b3ull;
        }
    }
    std::ostringstream text;
    text << std::hex << hash;
    return text.str();
}

RunEnd PlaySolution(LevelSession& session) {
    session.SetPartsToSolution();
    SequencePlay sequences;
    const Play play = PlayGo(session, 30.0, &sequences);
    RunEnd run;
    run.end = play.end;
    run.frames = std::lround(play.seconds * 60.0);
    run.fired = session.game().play.ballsFiredThisLevel;
    run.hash = PositionHash(session.game(), run.fired);
    return run;
}

struct History {
    std::vector<std::string> before;  // played to the end of their solutions' runs, in this order
    int idleFrames = 0;               // between the level's load and its solution
    std::string level;
};

TEST(LevelSession, ALevelsSolutionRunsTheSameWhateverWasPlayedOrWaitedBeforeIt) {
    const ScratchFolder scratch("ballroute-test-level-history");
    const std::filesystem::path content = BALLROUTE_CONTENT_DIR;
    std::vector<CatalogueLevel> catalogue = LevelSession::ListCatalogue({content, scratch.path() / "catalogue"});
    // Levels whose parts stand still until Go: a moving element (Level8's hole) makes the moment
    // of Go one of the moves.
    const std::vector<History> histories = {
        {{"levels/diamonds/Diamonds4"}, 0, "levels/waypoints/Waypoints2"},
        {{"levels/standard/Level8", "levels/pipes/Pipes3"}, 0, "levels/waypoints/Waypoints2"},
        {{"levels/waypoints/Waypoints2"}, 0, "levels/waypoints/Waypoints2"},  // the game's retry
        {{}, 45, "levels/waypoints/Waypoints2"},
        {{"levels/waypoints/Waypoints2"}, 0, "levels/diamonds/Diamonds4"},
        {{"levels/shooters/Shooters1", "levels/standard/Level8"}, 7, "levels/portals/Level17"},
        {{"levels/portals/Level17"}, 0, "levels/shooters/Shooters1"},
        {{"levels/diamonds/Diamonds4"}, 0, "levels/multi-sequence/MultiSequence3"},
    };
    int run = 0;
    for (const History& history : histories) {
        std::string trace = history.level + " after";
        for (const std::string& before : history.before) trace += " " + before;
        SCOPED_TRACE(trace + " and " + std::to_string(history.idleFrames) + " idle frames");
        LevelSession fresh({content, scratch.path() / std::to_string(run++)});
        fresh.Start(FindLevel(catalogue, history.level));
        const RunEnd expected = PlaySolution(fresh);

        LevelSession later({content, scratch.path() / std::to_string(run++)});
        for (std::size_t i = 0; i < history.before.size(); ++i) {
            const CatalogueLevel before = FindLevel(catalogue, history.before[i]);
            if (i == 0) later.Start(before);
            else later.Switch(before);
            PlaySolution(later);
        }
        const CatalogueLevel level = FindLevel(catalogue, history.level);
        if (history.before.empty()) later.Start(level);
        else later.Switch(level);
        for (int frame = 0; frame < history.idleFrames; ++frame) later.RunFrame();
        EXPECT_EQ(PlaySolution(later), expected);
    }
}

}  // namespace
}  // namespace ballroute
