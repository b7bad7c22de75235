/*
 * Checks the text of a resource path part by part, without touching the disk, and words each
 * refusal to follow a colon in an error message.
 */
#include "platform/resources/resource_path.h"

namespace platform {

std::optional<std::string> ResourcePathProblem(std::string_view path) {
    if (path.empty()) return "it is empty";
    if (path.front() == '/') return "it must be relative to the content folder";
    if (path.find('\\') != std::string_view::npos) return "it must separate its parts with \"/\"";
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find('/', start);
        const std::string_view part = path.substr(start, end == std::string_view::npos ? end : end - start);
        // A trailing slash ends up here as well: "levels/" has an empty second part.
        if (part.empty()) return "it has an empty part";
        if (part == "." || part == "..") return "it may not contain \".\" or \"..\" parts";
        if (end == std::string_view::npos) return std::nullopt;
        start = end + 1;
    }
}

}  // namespace platform
