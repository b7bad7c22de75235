// The template loader on arbitrary JSON text: the input is a template beside the game's own content
// (it may nest any of them), loaded and instantiated by a fresh loader with the game's types into
// a scene with the game's systems, then run for a frame and destroyed. Bad content must end in a
// ContentError, never a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/engine_systems.h"
#include "app/options.h"
#include "flow/game_content.h"
#include "fuzz_scratch.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/resources/content_error.h"
#include "platform/resources/resources.h"

namespace {

// The real content's folders, linked into a content folder that also holds the input.
std::filesystem::path ContentWithInput() {
    const std::filesystem::path content = ballroute::fuzz::ScratchFolder() / "content";
    std::filesystem::create_directories(content / "fuzz");
    for (const auto& entry : std::filesystem::directory_iterator(BALLROUTE_CONTENT_DIR)) {
        const std::filesystem::path link = content / entry.path().filename();
        if (!std::filesystem::exists(link)) std::filesystem::create_directory_symlink(entry.path(), link);
    }
    return content;
}

platform::Engine& Game(const std::filesystem::path& content) {
    static platform::Engine engine(1);
    static bool installed = false;
    if (!installed) {
        ballroute::Options options;
        options.driver = true;
        options.dataDir = ballroute::fuzz::ScratchFolder() / "data";
        options.contentDir = content;
        ballroute::InstallEngineSystems(engine, options);
        installed = true;
    }
    return engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path content = ContentWithInput();
    platform::Engine& engine = Game(content);
    std::ofstream(content / "fuzz" / "Input.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // A loader of its own per input: the cache must not keep the last input.
    platform::Resources resources(content);
    ballroute::RegisterGameContent(resources);
    try {
        platform::GameObject& object = resources.Instantiate("fuzz/Input", engine.scene());
        engine.RunFrame(1.0 / 60.0);
        engine.scene().Destroy(object);
    } catch (const platform::ContentError&) {
    }
    engine.RunFrame(1.0 / 60.0);
    return 0;
}
