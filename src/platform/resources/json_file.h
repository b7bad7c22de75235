// Reading one content file. Internal to the loader: it brings in the full JSON header.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/resources/json_fwd.h"

namespace platform {

// Parses the file at fullPath; file is its name relative to the content folder, for messages.
// A missing or unreadable file, or bad JSON (with line and column), is a ContentError.
Json ReadJsonFile(const std::filesystem::path& fullPath, const std::string& file);

// What an error says it got instead: "ten" in quotes, 10.5, null, an array of 2, an object.
std::string DescribeJson(const Json& value);

}  // namespace platform
