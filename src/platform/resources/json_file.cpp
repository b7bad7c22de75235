#include "platform/resources/json_file.h"

#include <fstream>
#include <sstream>

#include "platform/resources/content_error.h"

namespace platform {

Json ReadJsonFile(const std::filesystem::path& fullPath, const std::string& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(fullPath, error)) throw ContentError(file, "", "no such file");
    std::ifstream stream(fullPath, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    if (!stream) throw ContentError(file, "", "cannot read the file");
    try {
        return Json::parse(text.str());
    } catch (const Json::parse_error& e) {
        // The library's message reads "[json.exception.parse_error.101] parse error at line 3,
        // column 7: syntax error ..."; keep the part from the line on.
        const std::string what = e.what();
        const std::size_t at = what.find("at line ");
        throw ContentError(file, "", "bad JSON at " + (at == std::string::npos ? what : what.substr(at + 3)));
    }
}

std::string DescribeJson(const Json& value) {
    constexpr std::size_t kLongest = 40;
    if (value.is_array()) return "an array of " + std::to_string(value.size());
    if (value.is_object()) return "an object";
    std::string text = value.dump();
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

}  // namespace platform
