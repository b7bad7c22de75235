// Recorded driver sessions (tests/replays/levelN.commands, made by tools/probes/record_replay.py)
// played back on the game's own content and the fixed clock must end in the state their golden
// file names: the frame, and a hash of every ball's position and every stored key. A change that
// moves a hash says why in its commit; BALLROUTE_UPDATE_GOLDEN=1 writes the golden files anew.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/driver/driver.h"
#include "app/engine_systems.h"
#include "app/headless_host.h"
#include "app/scenes.h"
#include "driver_session.h"
#include "flow/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/store/settings_database.h"
#include "platform/store/settings_store.h"
#include "services/iron_source_controller.h"

namespace ballroute::test {
namespace {

// FNV-1a, 64 bits: the same bytes give the same hash on every machine.
class Hash {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001b3ull;
    }
    void Add(float f) {
        const auto bits = std::bit_cast<std::uint32_t>(f);
        Add(&bits, sizeof bits);
    }
    void Add(std::int64_t n) { Add(&n, sizeof n); }
    std::string Hex() const {
        std::ostringstream text;
        text << std::hex << value_;
        return text.str();
    }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

struct ReplayEnd {
    std::uint64_t frame = 0;
    int balls = 0;
    std::string hash;
};

// Plays the commands on the game's content, from a store that holds only the level's place.
ReplayEnd Replay(const std::filesystem::path& commands, int level) {
    TempDir dir;
    platform::SettingsStore(dir.path()).SetInt("LevelIndex", level - 1);
    IronSourceController::created = false;
    platform::Engine engine(1);
    Options options;
    options.driver = true;
    options.dataDir = dir.path();
    options.contentDir = BALLROUTE_CONTENT_DIR;
    InstallEngineSystems(engine, options);
    BuildScene(engine, "main");
    HeadlessHost host(engine);
    Driver driver(engine, [](const std::string&) {}, [&] { host.RunOneFrame(true); });
    std::ifstream in(commands);
    EXPECT_TRUE(in) << commands;
    driver.Run(in);

    ReplayEnd end;
    end.frame = engine.clock().frameCount();
    Hash hash;
    // The whole pool: a ball that has gone into its hole keeps the place it was put away at.
    const platform::GameObject* game = engine.scene().Find("GameManager");
    EXPECT_TRUE(game);
    if (!game) return end;
    for (const auto& ball : game->GetComponent<GameManager>()->pools.ballPool) {
        if (!ball) continue;
        const glm::vec3 p = ball->transform().position();
        hash.Add(p.x);
        hash.Add(p.y);
        hash.Add(p.z);
        ++end.balls;
    }
    const auto stored = platform::SettingsDatabase::Open(dir.path() / platform::SettingsStore::kFileName,
                                                         platform::SettingsDatabase::Access::ReadOnly);
    EXPECT_FALSE(stored.entries.empty());
    for (const auto& [key, value] : stored.entries) {
        hash.Add(key.data(), key.size() + 1);
        hash.Add(static_cast<std::int64_t>(value));
    }
    end.hash = hash.Hex();
    return end;
}

TEST(Replays, RecordedWinsOfLevelsOneToFiveEndInTheirGoldenState) {
    const std::filesystem::path folder = std::filesystem::path(BALLROUTE_SOURCE_DIR) / "tests" / "replays";
    const char* update = std::getenv("BALLROUTE_UPDATE_GOLDEN");
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::string name = "level" + std::to_string(level);
        const ReplayEnd end = Replay(folder / (name + ".commands"), level);
        EXPECT_GT(end.balls, 0);
        const std::filesystem::path golden = folder / (name + ".golden");
        if (update && std::strcmp(update, "1") == 0) {
            if (::testing::Test::HasFailure()) return;
            std::ofstream(golden) << nlohmann::json{{"frame", end.frame}, {"balls", end.balls}, {"hash", end.hash}}.dump()
                                  << "\n";
            continue;
        }
        std::ifstream in(golden);
        ASSERT_TRUE(in) << golden;
        const nlohmann::json expected = nlohmann::json::parse(in);
        EXPECT_EQ(end.frame, expected.at("frame").get<std::uint64_t>());
        EXPECT_EQ(end.balls, expected.at("balls").get<int>());
        EXPECT_EQ(end.hash, expected.at("hash").get<std::string>());
        // Two plays in one process agree too: nothing carries over from one run to the next.
        EXPECT_EQ(Replay(folder / (name + ".commands"), level).hash, end.hash);
    }
}

}  // namespace
}  // namespace ballroute::test
