// Resource paths name content files: "levels/pipes/Level12" is <content>/levels/pipes/Level12.json.
// They are relative and stay inside the content folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Why a resource path is not acceptable (absolute, "..", empty parts), or nothing when it is.
std::optional<std::string> ResourcePathProblem(std::string_view path);

// The content file of a resource path: "levels/x" gives "levels/x.json".
inline std::string ResourceFile(std::string_view path) { return std::string(path) + ".json"; }

}  // namespace platform
