/*
 * Builds one step of a JSON pointer in a single pass, so the key "a~1" gives "/a~01".
 */
#include "platform/resources/json_path.h"

namespace platform {

std::string JsonPathKey(std::string_view key) {
    std::string out = "/";
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

}  // namespace platform
