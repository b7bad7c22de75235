/*
 * Builds a complete headless game for the flow tests and records what it asks of services and
 * devices. The constructor first has BuildGame fill the engine with systems and the main scene,
 * and then subscribes the recorders, so nothing raised during the build is in the lists. No frame
 * has run by then: a test can still change the manager's fields before it calls RunUntilReady,
 * which steps the engine until the first level can load. After that, tests act through Press or
 * the manager and read the lists.
 */
#include "game_fixture.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "flow/game_content.h"
#include "platform/audio/audio.h"
#include "platform/audio/game_sounds.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/canvas/button.h"
#include "platform/canvas/canvas_system.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/resources/resources.h"
#include "platform/services/service_log.h"
#include "platform/tween/tween_scheduler.h"
#include "services/iron_source_controller.h"
#include "test_catalogue.h"

namespace ballroute::testing {
namespace {

// Registers content types and button handlers before the scene is instantiated, since the scene's
// JSON refers to them by name. The returned manager belongs to the engine's scene and lives no
// longer than the engine.
GameManager& BuildGame(platform::Engine& engine, const GameOptions& options) {
    engine.AddSystem(std::make_unique<platform::Input>());
    engine.AddSystem(std::make_unique<platform::CanvasSystem>());
    engine.AddSystem(std::make_unique<platform::SettingsStore>(options.dataDir));
    engine.AddSystem(std::make_unique<platform::PhysicsWorld>());
    engine.AddSystem(std::make_unique<platform::TweenScheduler>());
    auto& audio = engine.AddSystem(std::make_unique<platform::Audio>(std::make_unique<platform::SilentAudioBackend>()));
    audio.AddClips(platform::SynthesiseGameSounds(8000));
    engine.AddSystem(std::make_unique<platform::Haptics>());
    platform::DesktopServicesSettings services;
    // With a delay of 0.5 the game waits about 30 frames at 60 per second, so a test can look at
    // the waiting state after 25.
    services.publisher.readyDelaySeconds = options.readyDelaySeconds;
    platform::InstallDesktopServices(engine, services);
    auto& resources = engine.AddSystem(std::make_unique<platform::Resources>(BALLROUTE_CONTENT_DIR));
    RegisterGameContent(resources);
    RegisterGameButtonHandlers(engine.system<platform::CanvasSystem>().handlers());

    // One ad controller per run: this engine is a new run.
    IronSourceController::created = false;
    resources.Instantiate("scene/main", engine.scene());
    platform::GameObject* object = engine.scene().Find("GameManager");
    if (!object || !object->GetComponent<GameManager>()) throw std::logic_error("the main scene has no GameManager");
    GameManager& game = *object->GetComponent<GameManager>();
    // Swapped in before any frame runs, so the first level load already picks from the test
    // catalogue.
    UseTestCatalogue(game);
    return game;
}

}  // namespace

// Works only inside a running test, because the folder is named after it as suite.test. A second
// call in the same test empties the folder again, so a test that restarts the game must keep the
// path from its first call.
std::filesystem::path FreshDataDir() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Inside this build's tree: two checkouts testing at once on one machine must not share a folder.
    std::filesystem::path dir = std::filesystem::path(BALLROUTE_TEST_SCRATCH_DIR) / "ballroute-flow" /
                                (std::string(test->test_suite_name()) + "." + test->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The engine is declared before gameManager and so exists when BuildGame uses it. The callbacks
// capture this, so the fixture must stay at one address.
GameFixture::GameFixture(const GameOptions& options) : gameManager(BuildGame(engine, options)) {
    engine.system<platform::ServiceLog>().called.Subscribe([this](const platform::ServiceCall& call) {
        if (call.service != "publisher") return;
        publisherCalls.emplace_back(call.call);
        // A level start goes into both lists; one that carries no number is recorded as -1.
        if (call.call == "levelStarted") levelStarted.push_back({call.number.value_or(-1), std::string(call.name)});
    });
    engine.system<platform::Audio>().played.Subscribe(
        [this](const platform::SoundPlay& play) { soundsPlayed.emplace_back(play.clip); });
    engine.system<platform::Haptics>().fired.Subscribe(
        [this](const platform::HapticFired& fired) { hapticsFired.push_back(fired.kind); });
}

// Checks before each frame, so a game that is already ready runs none. Running out of frames
// throws, which ends the test instead of letting it go on without a level.
void GameFixture::RunUntilReady(int limit) {
    for (int i = 0; i < limit && !gameManager.tesselIsReady; ++i) engine.RunFixedFrames(1);
    if (!gameManager.tesselIsReady) throw std::runtime_error("the publisher SDK never reported ready");
}

void GameFixture::Press(const std::string& objectName) {
    platform::GameObject* object = engine.scene().Find(objectName);
    platform::Button* button = object ? object->GetComponent<platform::Button>() : nullptr;
    // A missing object and an object without a button end the same way, with an exception that
    // names it.
    if (!button) throw std::logic_error("no active button named " + objectName);
    button->Click();
}

// An object that is not found counts as not shown, just like one hidden by an inactive parent.
bool GameFixture::IsShown(const std::string& objectName) {
    platform::GameObject* object = engine.scene().Find(objectName);
    return object && object->activeInHierarchy();
}

int GameFixture::Plays(std::string_view clip) const {
    return static_cast<int>(std::count(soundsPlayed.begin(), soundsPlayed.end(), clip));
}

}  // namespace ballroute::testing
