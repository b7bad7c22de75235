/*
 * Adds the engine's systems and fills them with what the game needs, as the options ask. AddSystem
 * takes ownership and returns a reference, which is used right away to register button handlers,
 * sound clips and game content. The host calls this before it builds the scene. The options decide
 * between real and silent devices, the folders used, and how soon the desktop services report
 * ready.
 */
#include "app/engine_systems.h"

#include <memory>

#include "flow/game_content.h"
#include "platform/audio/audio.h"
#include "platform/audio/game_sounds.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/canvas/canvas_system.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/screen.h"
#include "platform/resources/resources.h"
#include "platform/services/desktop_services.h"
#include "platform/store/data_directory.h"
#include "platform/store/settings_store.h"
#include "platform/tween/tween_scheduler.h"

namespace ballroute {
namespace {
// Applies to runs without the driver, headless ones included.
constexpr double kDesktopReadyDelaySeconds = 0.5;
}  // namespace

void InstallEngineSystems(platform::Engine& engine, const Options& options) {
    engine.AddSystem(std::make_unique<platform::Input>());
    engine.AddSystem(std::make_unique<platform::Screen>(options.width, options.height));
    // The canvas starts with the same width and height as the Screen system above, so both agree
    // on the size from the first frame.
    auto& canvas = engine.AddSystem(std::make_unique<platform::CanvasSystem>(glm::ivec2(options.width, options.height)));
    RegisterGameButtonHandlers(canvas.handlers());
    // An empty path means that no data folder was given, and the platform's own default is used.
    const std::filesystem::path dataDir = options.dataDir.empty() ? platform::DefaultDataDirectory() : options.dataDir;
    engine.AddSystem(std::make_unique<platform::SettingsStore>(dataDir));
    engine.AddSystem(std::make_unique<platform::PhysicsWorld>());
    engine.AddSystem(std::make_unique<platform::TweenScheduler>());
    // The driver gets silent audio even when --window makes it render, so an automated run does
    // not depend on a sound device.
    if (options.headless || options.driver) {
        // No devices: plays and haptics are still reported, for tests and the driver.
        auto& audio = engine.AddSystem(std::make_unique<platform::Audio>(std::make_unique<platform::SilentAudioBackend>()));
        audio.AddClips(platform::SynthesiseGameSounds());
        engine.AddSystem(std::make_unique<platform::Haptics>());
    } else {
        engine.AddSystem(platform::Audio::OpenDefault());
        engine.AddSystem(platform::Haptics::OpenDefault());
    }
    auto& resources = engine.AddSystem(std::make_unique<platform::Resources>(options.contentDir));
    RegisterGameContent(resources);

    // The driver starts at once; a player sees the loading screen for a moment, as on a phone.
    platform::DesktopServicesSettings services;
    services.publisher.readyDelaySeconds = options.driver ? 0.0 : kDesktopReadyDelaySeconds;
    platform::InstallDesktopServices(engine, services);
}

}  // namespace ballroute
