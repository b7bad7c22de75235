// JSON pointers (RFC 6901) that content errors use to say where a value sits.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// "/" and the key with "~" and "/" escaped: "Barrel/Tip" becomes "/Barrel~1Tip".
std::string JsonPathKey(std::string_view key);
inline std::string JsonPathIndex(std::size_t index) { return "/" + std::to_string(index); }

}  // namespace platform
