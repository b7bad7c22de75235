// A real engine with the systems the game runs on, the game's types registered and the main
// scene copied in with a test catalogue (Level1-5 and Bonus1-2, copies of the drag fixture),
// headless on the fixed clock, storing its settings in a folder of the test's choosing (a second
// fixture on the same folder is a restart of the game).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "platform/core/engine.h"
#include "platform/haptics/haptic_kind.h"
#include "platform/services/desktop_services.h"
#include "platform/store/settings_store.h"

namespace ballroute::testing {

struct GameOptions {
    std::filesystem::path dataDir;
    double readyDelaySeconds = 0.0;
};

struct LevelStartedCall {
    int number;
    std::string name;
};

class GameFixture {
public:
    explicit GameFixture(const GameOptions& options);

    platform::Engine engine;
    GameManager& gameManager;

    platform::SettingsStore& settings() { return engine.system<platform::SettingsStore>(); }
    // Runs frames until the publisher SDK has reported ready (at most `limit` frames).
    void RunUntilReady(int limit = 120);
    // Presses the button on the first active object of that name, as a click would.
    void Press(const std::string& objectName);
    bool IsShown(const std::string& objectName);

    // What the game asked of the services and devices, in order.
    std::vector<LevelStartedCall> levelStarted;
    std::vector<std::string> publisherCalls;
    std::vector<std::string> soundsPlayed;
    std::vector<platform::HapticKind> hapticsFired;

    int Plays(std::string_view clip) const;
};

// An empty folder of its own for each test.
std::filesystem::path FreshDataDir();

}  // namespace ballroute::testing
