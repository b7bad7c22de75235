// A driver on a real engine with the game's main scene and the tests' catalogue, headless on the fixed clock, in a
// fresh data directory: the lines it writes are collected for the test to read.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/driver/driver.h"
#include "app/engine_systems.h"
#include "app/headless_host.h"
#include "app/scenes.h"
#include "flow/game_manager.h"
#include "platform/core/game_object.h"
#include "services/iron_source_controller.h"
#include "../flow/test_catalogue.h"

namespace ballroute::test {

// Which levels the game plays: the tests' catalogue, or the game's own tracks.
enum class Tracks { Test, Game };

class DriverSession {
public:
    explicit DriverSession(const std::filesystem::path& dataDir, std::uint64_t seed = 1,
                           Driver::ScreenshotTaker screenshot = {}, Tracks tracks = Tracks::Test)
        : engine_(seed) {
        // One ad controller per program run; every session here stands for a run of its own.
        IronSourceController::created = false;
        Options options;
        options.driver = true;
        options.dataDir = dataDir;
        options.contentDir = BALLROUTE_CONTENT_DIR;
        InstallEngineSystems(engine_, options);
        BuildScene(engine_, "main");
        platform::GameObject* game = engine_.scene().Find("GameManager");
        if (tracks == Tracks::Test && game && game->GetComponent<GameManager>())
            testing::UseTestCatalogue(*game->GetComponent<GameManager>());
        driver_ = std::make_unique<Driver>(
            engine_, [this](const std::string& l) { lines_.push_back(l); }, [this] { host_.RunOneFrame(true); },
            std::move(screenshot));
    }

    // Sends one command; returns every line written for it (events first, the reply last).
    std::vector<std::string> Send(const std::string& line) {
        lines_.clear();
        driver_->Handle(line);
        return lines_;
    }
    nlohmann::json Reply(const std::string& line) { return nlohmann::json::parse(Send(line).back()); }

private:
    platform::Engine engine_;
    HeadlessHost host_{engine_};
    std::vector<std::string> lines_;
    // Made once the systems it listens to are installed.
    std::unique_ptr<Driver> driver_;
};

// A fresh folder under the system's temporary directory, removed with the object.
class TempDir {
public:
    TempDir() {
        path_ = std::filesystem::temp_directory_path() /
                ("ballroute-driver-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

}  // namespace ballroute::test
