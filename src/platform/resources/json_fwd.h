// The JSON type of content files, declared only: nlohmann/json.hpp is slow to parse, so headers
// that many files include name the type and leave the full header to the .cpp files.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace platform {

// Objects keep the order of their keys: errors, overrides and written fields follow the file.
using Json = nlohmann::ordered_json;

}  // namespace platform
