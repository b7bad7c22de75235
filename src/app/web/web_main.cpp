// Entry point of the browser build: the game on the page's canvas, its content packed with the
// page, its settings in the browser's storage. The page passes options as arguments:
//   --fixed-clock  every frame is 1/60 s of game time (a slow machine plays slower, not coarser)
//   --probe        ballroute_probe() answers the automation driver's "state" and "find", for
//                  the page's tests; it reads the game and never acts in it (its driver keeps
//                  the game's event lines between reads, so a probed page allocates as it plays)
#include <emscripten/emscripten.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/driver/driver.h"
#include "app/engine_systems.h"
#include "app/options.h"
#include "app/scenes.h"
#include "app/web/web_host.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "platform/web/browser_storage.h"
#include "platform/web/webgl_canvas.h"

namespace {

struct WebOptions {
    bool fixedClock = false;
    bool probe = false;
};

WebOptions ParseWebOptions(int argc, char** argv) {
    WebOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--fixed-clock") options.fixedClock = true;
        else if (arg == "--probe") options.probe = true;
        else throw std::invalid_argument("unknown option " + std::string(arg));
    }
    return options;
}

// What the page runs. The surface comes first and goes last: the renderer frees its GL objects
// while the context lives.
struct WebGame {
    explicit WebGame(const WebOptions& web)
        : canvas("#canvas"), engine(std::make_unique<platform::Engine>(options().seed)) {
        ballroute::Options game = options();
        canvas.DrawableSize(game.width, game.height);
        ballroute::InstallEngineSystems(*engine, game);
        engine->AddSystem(std::make_unique<platform::Renderer>());
        host = std::make_unique<ballroute::WebHost>(canvas, *engine, web.fixedClock);
        ballroute::BuildScene(*engine, game.scene);
        if (web.probe)
            probe = std::make_unique<ballroute::Driver>(
                *engine, [this](const std::string& line) { probeReply = line; },
                [] { throw std::logic_error("the probe runs no frames"); });
    }

    static ballroute::Options options() {
        ballroute::Options game;
        game.contentDir = "/content";
        game.dataDir = platform::kBrowserStorageDirectory;
        return game;
    }

    platform::WebGlCanvas canvas;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<ballroute::WebHost> host;
    std::unique_ptr<ballroute::Driver> probe;
    std::string probeReply;
};

WebGame* game = nullptr;

}  // namespace

// One driver command line, "state" or "find" only; the reply line (events before it are left
// out). Null without --probe.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ballroute_probe(const char* line) {
    if (!game || !game->probe) return nullptr;
    const nlohmann::json command = nlohmann::json::parse(line, nullptr, false);
    const std::string name = command.is_object() && command.contains("cmd") && command["cmd"].is_string()
                                 ? command["cmd"].get<std::string>()
                                 : std::string();
    if (name != "state" && name != "find") {
        game->probeReply = R"({"ok":false,"error":"the probe answers only \"state\" and \"find\""})";
        return game->probeReply.c_str();
    }
    game->probe->Handle(line);
    return game->probeReply.c_str();
}

int main(int argc, char** argv) {
    try {
        const WebOptions options = ParseWebOptions(argc, argv);
        // The page keeps the game until it closes: it is never freed.
        game = new WebGame(options);
        game->host->Start();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ballroute: %s\n", e.what());
        return 1;
    }
}
