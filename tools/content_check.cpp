// Checks a content folder: loads every template and builds every asset of the catalogue, checks
// the level catalogue and the rules of level content, and prints one error per fault. Exit status
// 0 when all is well, 1 when something is bad, 2 when called wrongly.
#include <exception>
#include <filesystem>
#include <iostream>

#include "flow/catalogue_check.h"
#include "flow/game_content.h"
#include "flow/skin_catalogue_check.h"
#include "platform/resources/content_check.h"
#include "platform/resources/resources.h"
#include "tools/level_rules.h"

namespace {

int Check(const std::filesystem::path& folder) {
    platform::Resources resources(folder);
    // The same component types and asset kinds as the hosts register at start-up.
    ballroute::RegisterGameContent(resources);
    auto errors = platform::CheckContent(resources);
    for (platform::ContentError& error : ballroute::CheckLevelCatalogue(resources, "scene/main")) errors.push_back(error);
    for (platform::ContentError& error : ballroute::CheckSkinCatalogues(resources, "scene/main")) errors.push_back(error);
    for (platform::ContentError& error :
         ballroute::CheckLevelRules(resources, platform::TemplatePaths(folder), "scene/main"))
        errors.push_back(error);
    for (const platform::ContentError& error : errors) std::cout << error.what() << "\n";
    std::cout << "content check of " << folder.string() << ": "
              << (errors.empty() ? "all files good" : std::to_string(errors.size()) + " problems") << "\n";
    return errors.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <content-folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::cerr << argv[0] << ": not a folder: " << folder.string() << "\n";
        return 2;
    }
    try {
        return Check(folder);
    } catch (const std::exception& e) {
        // A fault the checks did not foresee still fails the check, with what is known of it.
        std::cout << "content check of " << folder.string() << " stopped: " << e.what() << "\n";
        return 1;
    }
}
