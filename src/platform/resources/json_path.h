// JSON pointers (RFC 6901) that content errors use to say where a value sits.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// "/" and the key with "~" and "/" escaped: "Barrel/Tip" becomes "/Barrel~1Tip".
std::string JsonPathKey(std::string_view key);
inline std::string JsonPathIndex(std::size_t index) {
    // Appending, not "/" + to_string(): GCC 12 at -O3 warns falsely (-Wrestrict) on the latter.
    std::string path("/");
    path += std::to_string(index);
    return path;
}

}  // namespace platform
