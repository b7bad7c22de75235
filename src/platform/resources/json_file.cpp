#include "platform/resources/json_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/resources/content_error.h"
#include "platform/resources/json_path.h"

namespace platform {
namespace {

// Walks a document event by event to find the number that the parser refused as beyond a
// double: the parser's own error tells neither where it is nor what holds it.
class OverflowLocator final : public nlohmann::json_sax<Json> {
public:
    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Enter(false); }
    bool key(string_t& key) override {
        levels_.back().key = key;
        return true;
    }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(true); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t position, const std::string& token, const Json::exception&) override {
        pointer = Pointer();
        end = position;
        number = token;
        return false;
    }

    std::string pointer;   // of the refused value
    std::size_t end = 0;   // the offset just past it
    std::string number;    // as written

private:
    struct Level {
        bool array;
        std::size_t next = 0;  // the index of an array's next value
        std::string key;       // the key of an object's current value
    };

    bool Value() {
        if (!levels_.empty() && levels_.back().array) ++levels_.back().next;
        return true;
    }
    bool Enter(bool array) {
        levels_.push_back(Level{array, 0, {}});
        return true;
    }
    bool Leave() {
        levels_.pop_back();
        return Value();
    }
    std::string Pointer() const {
        std::string path;
        for (const Level& level : levels_) path += level.array ? JsonPathIndex(level.next) : JsonPathKey(level.key);
        return path;
    }

    std::vector<Level> levels_;
};

ContentError NumberOverflow(const std::string& text, const std::string& file) {
    OverflowLocator locator;
    Json::sax_parse(text, &locator);
    const std::size_t start = locator.end - std::min(locator.end, locator.number.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < start && i < text.size(); ++i) {
        column = text[i] == '\n' ? 1 : column + 1;
        if (text[i] == '\n') ++line;
    }
    return ContentError(file, locator.pointer,
                        "expected a number within the range of a double, got " + locator.number + " (at line " +
                            std::to_string(line) + ", column " + std::to_string(column) + ")");
}

}  // namespace

Json ReadJsonFile(const std::filesystem::path& fullPath, const std::string& file) {
    std::error_code error;
    const bool regular = std::filesystem::is_regular_file(fullPath, error);
    // A link to itself, or a folder that may not be read, is no missing file.
    if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
        throw ContentError(file, "", "cannot read the file: " + error.message());
    if (!regular) throw ContentError(file, "", "no such file");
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
    } catch (const Json::out_of_range&) {
        // The parser's only range error: a number beyond a double, such as 1e400.
        throw NumberOverflow(text.str(), file);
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
