// Draws every level of the catalogue (or the ones named with --level) with the real renderer,
// offscreen: at its start position, in its solution (the parts at its first completion group,
// before Go) and a few seconds after Go with the solution, and writes one PNG per level folder,
// one row per level (<out>/levels-standard.png for the levels of levels/standard). Each picture
// names its level and moment; a level that cannot be set up or played shows the reason on its
// picture instead.
// Exit status 0 when every sheet was written, 1 on an error, 2 when called wrongly.
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/desktop_host.h"
#include "flow/game_manager.h"
#include "platform/render/gl_surface.h"
#include "platform/render/pixel_image.h"
#include "platform/render/renderer.h"
#include "platform/resources/content_error.h"
#include "tools/catalogue_levels.h"
#include "tools/contact_sheet_grid.h"
#include "tools/contact_sheet_label.h"
#include "tools/level_session.h"
#include "tools/scratch_folder.h"

namespace {

constexpr int kShotWidth = 540;
constexpr int kShotHeight = 960;
constexpr int kGap = 12;
constexpr int kMidRunFrames = 3 * 60;

// "levels-standard" for levels/standard/Level1.
std::string SheetName(const std::string& levelPath) {
    std::string folder = std::filesystem::path(levelPath).parent_path().generic_string();
    for (char& c : folder)
        if (c == '/') c = '-';
    return folder.empty() ? "levels" : folder;
}

std::string Reason(const std::exception& e) {
    return dynamic_cast<const platform::ContentError*>(&e) ? std::string("content error: ") + e.what() : e.what();
}

// The three pictures of one level; a step that throws leaves the level as it stands, with the
// reason on the picture, for the remaining ones.
std::vector<platform::PixelImage> ShootLevel(platform::GlSurface& surface, const ballroute::LevelSession::Settings& settings,
                                             const ballroute::CatalogueLevel& level) {
    platform::Renderer* renderer = nullptr;
    ballroute::LevelSession session(settings, [&](platform::Engine& engine) {
        renderer = &engine.AddSystem(std::make_unique<platform::Renderer>());
    });
    ballroute::DesktopHost host(surface, session.engine(), *renderer);
    session.SetFrameRunner([&host] { host.RunOneFrame(true); });
    ballroute::ContactSheetLabel label(session.engine());

    std::vector<platform::PixelImage> shots;
    std::string failure;
    auto shoot = [&](const std::string& moment) {
        label.SetText(ballroute::LevelName(level) + "  " + (failure.empty() ? moment : failure));
        session.RunFrame();
        shots.push_back(renderer->ReadPixels());
    };
    auto step = [&](auto&& action) {
        if (!failure.empty()) return;
        try {
            action();
        } catch (const std::exception& e) {
            failure = Reason(e);
            std::cerr << ballroute::LevelName(level) << ": " << failure << "\n";
        }
    };
    step([&] { session.Start(level); });
    shoot("start");
    step([&] { session.SetPartsToSolution(); });
    shoot("solution");
    step([&] {
        session.game().play.OnGoButtonPressed();
        for (int frame = 1; frame < kMidRunFrames; ++frame) session.RunFrame();
    });
    shoot("3 s after Go");
    return shots;
}

struct Arguments {
    std::filesystem::path outDir;
    std::filesystem::path contentDir = BALLROUTE_CONTENT_DIR;
    std::vector<std::string> levels;
};

Arguments Parse(int argc, char** argv) {
    Arguments args;
    int folders = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--level") {
            if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
            args.levels.push_back(argv[++i]);
        } else if (arg.starts_with("--") || folders == 2) {
            throw std::invalid_argument("unexpected argument " + arg);
        } else {
            (folders++ == 0 ? args.outDir : args.contentDir) = arg;
        }
    }
    if (folders == 0) throw std::invalid_argument("no output folder");
    if (!std::filesystem::is_directory(args.contentDir))
        throw std::invalid_argument("not a folder: " + args.contentDir.string());
    return args;
}

int Run(const Arguments& args) {
    const std::filesystem::path& outDir = args.outDir;
    const std::filesystem::path& contentDir = args.contentDir;
    std::filesystem::create_directories(outDir);
    // No display needed; a caller may still choose another driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);

    const ballroute::ScratchFolder scratch("ballroute-contact-sheet");
    std::vector<ballroute::CatalogueLevel> levels =
        ballroute::LevelSession::ListCatalogue({contentDir, scratch.path() / "catalogue"});
    if (!args.levels.empty()) levels = ballroute::FindLevels(levels, args.levels);

    platform::SurfaceOptions surfaceOptions;
    surfaceOptions.width = kShotWidth;
    surfaceOptions.height = kShotHeight;
    surfaceOptions.hidden = true;
    surfaceOptions.vsync = false;
    // Every level's engine and renderer live inside this one context.
    platform::GlSurface surface(surfaceOptions);

    std::map<std::string, std::vector<platform::PixelImage>> sheets;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        std::cerr << ballroute::LevelName(levels[i]) << "\n";
        for (platform::PixelImage& shot : ShootLevel(surface, {contentDir, scratch.path() / std::to_string(i)}, levels[i]))
            sheets[SheetName(levels[i].path)].push_back(std::move(shot));
    }
    for (const auto& [name, shots] : sheets) {
        const std::filesystem::path file = outDir / (name + ".png");
        platform::SavePng(ballroute::ComposeGrid(shots, 3, kGap), file);
        std::cout << file.string() << "\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(Parse(argc, argv));
    } catch (const std::invalid_argument& e) {
        std::cerr << "ballroute_contact_sheet: " << e.what() << "\n"
                  << "usage: ballroute_contact_sheet <out-folder> [content-folder] [--level <resource path>]...\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "ballroute_contact_sheet: " << Reason(e) << "\n";
        return 1;
    }
}
