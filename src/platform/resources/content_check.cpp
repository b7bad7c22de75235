/*
 * Finds the template files under a content folder, loads them one by one through Resources, then
 * has the asset catalogue check itself. Errors from both passes go through one filter keyed by
 * file name, so the first error for a file is the one kept. Template errors come first, in path
 * order, followed by those of the assets.
 */
#include "platform/resources/content_check.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "platform/resources/resources.h"

namespace platform {

std::vector<std::string> TemplatePaths(const std::filesystem::path& contentDir) {
    std::vector<std::string> paths;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(contentDir, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // Lexically: a linked file keeps its own name instead of its target's.
        const std::filesystem::path relative = it->path().lexically_relative(contentDir);
        std::error_code unreadable;
        const std::filesystem::file_type type = it->status(unreadable).type();
        // The comparison is with the path relative to the content folder, so only the top "assets"
        // folder is skipped; one at "levels/assets" is still searched.
        if (type == std::filesystem::file_type::directory && relative == "assets") {
            it.disable_recursion_pending();
            continue;
        }
        // A .json file whose status cannot be read (a link to itself, or to nothing) is kept, so
        // that loading it reports why.
        if (it->path().extension() != ".json" || (type != std::filesystem::file_type::regular && !unreadable))
            continue;
        std::string path = relative.generic_string();
        // "levels/Level1.json" loses its last five characters and becomes "levels/Level1".
        path.resize(path.size() - std::string_view(".json").size());
        paths.push_back(std::move(path));
    }
    // Directory iteration has no specified order; sorting keeps the report the same from run to
    // run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<ContentError> CheckContent(Resources& resources) {
    std::vector<ContentError> errors;
    std::set<std::string> badFiles;
    auto report = [&](const ContentError& error) {
        if (badFiles.insert(error.file()).second) errors.push_back(error);
    };
    for (const std::string& path : TemplatePaths(resources.contentDir())) {
        try {
            resources.Load(path);
        } catch (const ContentError& error) {
            // An error without a file is charged to the template being loaded; otherwise all such
            // errors would share the empty name and only the first would be reported.
            report(error.file().empty() ? ContentError(path + ".json", error.jsonPath(), error.detail()) : error);
        }
    }
    for (const ContentError& error : resources.assets().CheckAll()) report(error);
    return errors;
}

}  // namespace platform
