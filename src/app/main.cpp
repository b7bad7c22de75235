// Entry point: reads the command line, builds the engine and the scene, and runs the window
// host or the headless one.
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/driver/driver.h"
#include "app/desktop_host.h"
#include "app/engine_systems.h"
#include "app/headless_host.h"
#include "app/scenes.h"
#include "app/options.h"
#include "platform/core/engine.h"
#include "platform/render/gl_surface.h"
#include "platform/render/renderer.h"

namespace {

// Commands from standard input until its end or "quit"; replies and events on standard output.
void RunDriver(platform::Engine& engine, ballroute::Driver::FrameRunner runFrame,
               ballroute::Driver::ScreenshotTaker screenshot) {
    // Each line is flushed, because a script waiting on a pipe would otherwise not see its reply
    // until the buffer filled.
    ballroute::Driver driver(
        engine, [](const std::string& line) { std::cout << line << '\n' << std::flush; }, std::move(runFrame),
        std::move(screenshot));
    driver.Run(std::cin);
}

// Returns the exit code of a run that ended normally; errors leave as exceptions, which main turns
// into codes.
int Run(const ballroute::Options& options) {
    // The driver alone runs without a window. Only --driver together with --window goes on to the
    // rendering branch below.
    if (options.headless || (options.driver && !options.window)) {
        platform::Engine engine(options.seed);
        ballroute::InstallEngineSystems(engine, options);
        ballroute::BuildScene(engine, options.scene);
        // The host keeps a reference to the engine, so it is declared after it and destroyed
        // first.
        ballroute::HeadlessHost host(engine);
        // The empty last argument leaves the driver without a screenshot taker, as nothing is
        // drawn here. The frame lambda may capture the host by reference because RunDriver returns
        // before the host goes.
        if (options.driver)
            RunDriver(engine, [&] { host.RunOneFrame(!options.realClock); }, {});
        else
            host.Run(options.frames);
        return 0;
    }
    platform::SurfaceOptions surfaceOptions;
    surfaceOptions.width = options.width;
    surfaceOptions.height = options.height;
    // A screenshot run needs a GL context but nobody looks at its window, so the window stays
    // hidden.
    surfaceOptions.hidden = !options.screenshot.empty();
    // The surface outlives the engine: the renderer frees its GL objects while the context lives.
    platform::GlSurface surface(surfaceOptions);
    platform::Engine engine(options.seed);
    ballroute::InstallEngineSystems(engine, options);
    // The engine owns the renderer; the reference is kept for the host, which needs it besides the
    // surface.
    auto& renderer = engine.AddSystem(std::make_unique<platform::Renderer>());
    ballroute::BuildScene(engine, options.scene);
    ballroute::DesktopHost host(surface, engine, renderer);
    // Same frame lambda as in the headless branch, but here the driver can also save screenshots
    // through the host.
    if (options.driver)
        RunDriver(engine, [&] { host.RunOneFrame(!options.realClock); },
                  [&](const std::string& path) { host.SaveScreenshot(path); });
    else
        host.Run(options.frames, options.screenshot);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    ballroute::Options defaults;
    // The built-in content folder, set before parsing so that --content can replace it.
    defaults.contentDir = BALLROUTE_CONTENT_DIR;
    try {
        // Skips argv[0], the program's name, so ParseOptions sees only the arguments.
        const ballroute::Options options = ballroute::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), defaults);
        if (options.help) {
            std::fputs(ballroute::Usage().c_str(), stdout);
            return 0;
        }
        return Run(options);
    } catch (const std::invalid_argument& e) {
        // This handler must stand before the one for std::exception, its base class, or it would
        // not be reached. It gives a bad command line exit code 2, while other errors give 1.
        std::fprintf(stderr, "ballroute: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ballroute: %s\n", e.what());
        return 1;
    }
}
