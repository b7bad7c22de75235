// The driver's command parser and dispatcher on arbitrary lines: each line of the input is one
// command to a game that keeps running from input to input (the main scene on the game's content,
// headless on the fixed clock). Every line must get one reply, an error for a bad one, without a
// crash. An input may run at most kFramesPerInput frames, so that a long wait cannot stall the run.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "app/driver/driver.h"
#include "app/engine_systems.h"
#include "app/headless_host.h"
#include "app/options.h"
#include "app/scenes.h"
#include "fuzz_scratch.h"
#include "platform/core/engine.h"

namespace {

constexpr int kFramesPerInput = 30;

struct OutOfFrames {};

struct Session {
    platform::Engine engine{1};
    std::unique_ptr<ballroute::HeadlessHost> host;
    std::unique_ptr<ballroute::Driver> driver;
    int framesLeft = 0;
    int replies = 0;

    Session() {
        ballroute::Options options;
        options.driver = true;
        options.dataDir = ballroute::fuzz::ScratchFolder() / "data";
        options.contentDir = BALLROUTE_CONTENT_DIR;
        ballroute::InstallEngineSystems(engine, options);
        ballroute::BuildScene(engine, "main");
        host = std::make_unique<ballroute::HeadlessHost>(engine);
        driver = std::make_unique<ballroute::Driver>(
            engine,
            [this](const std::string& line) {
                if (line.rfind("{\"event\"", 0) != 0) ++replies;
            },
            [this] {
                if (framesLeft-- <= 0) throw OutOfFrames{};
                host->RunOneFrame(true);
            });
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Session session;
    session.framesLeft = kFramesPerInput;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        const int before = session.replies;
        try {
            session.driver->Handle(line);
        } catch (const OutOfFrames&) {
            return 0;
        }
        if (session.replies != before + 1) __builtin_trap();
    }
    return 0;
}
