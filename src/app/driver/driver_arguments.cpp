/*
 * Turns the JSON body of one command into checked C++ values. Each reader looks its key up with
 * Find, tests type and range, and returns the value. When a test does not hold, the reader ends in
 * Refuse, which looks the key up again to show what was sent and hands the finished message to
 * Fail, where CommandError is thrown. The body is held by reference, so it has to outlive the
 * CommandArguments object.
 */
#include "app/driver/driver_arguments.h"

#include <charconv>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

namespace ballroute {
namespace {

using json = nlohmann::ordered_json;

// How much of a refused value an error shows: enough to recognise it, never a whole huge line.
constexpr std::size_t kMaxShownBytes = 80;

template <class T>
std::string ShortestText(T value) {
    // The shortest form of a double needs at most 24 characters, as in -1.7976931348623157e+308,
    // so the conversion cannot run out of room. to_chars writes no NUL; result.ptr marks the end.
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// What the script sent, as it would write it.
std::string Shown(const json* value) {
    if (!value) return "nothing";
    std::string text = value->is_number_float() ? NumberText(value->get<double>()) : Dump(*value);
    if (text.size() <= kMaxShownBytes) return text;
    // Byte 80 is the first one cut. A three-byte character at bytes 79 to 81 moves the cut back to
    // its lead byte, so 79 bytes stay and the text remains valid UTF-8.
    std::size_t end = kMaxShownBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // not inside a UTF-8 character
    text.resize(end);
    return text + "...";
}

bool IsNumberIn(const json* value, double min, double max) {
    if (!value || !value->is_number()) return false;
    const double x = value->get<double>();
    return std::isfinite(x) && x >= min && x <= max;
}

}  // namespace

std::string Dump(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

std::string Quoted(std::string_view text) { return Dump(json(text)); }

std::string NumberText(double value) { return ShortestText(value); }
std::string NumberText(float value) { return ShortestText(value); }

CommandArguments::CommandArguments(const json& body, std::string command) : body_(body), command_(std::move(command)) {}

const json* CommandArguments::Find(const char* key) const {
    const auto it = body_.find(key);
    return it == body_.end() ? nullptr : &*it;
}

void CommandArguments::Fail(const std::string& message) const { throw CommandError{command_ + ": " + message}; }

void CommandArguments::Refuse(const char* key, const std::string& what) const {
    // An absent key gives a null pointer here, which Shown reports as "nothing".
    Fail(Quoted(key) + " must be " + what + ", got " + Shown(Find(key)));
}

double CommandArguments::Number(const char* key, double min, double max) const {
    const json* value = Find(key);
    if (IsNumberIn(value, min, max)) return value->get<double>();
    Refuse(key, "a number from " + NumberText(min) + " to " + NumberText(max));
}

std::int64_t CommandArguments::Integer(const char* key, std::int64_t min, std::int64_t max) const {
    const json* value = Find(key);
    if (IsNumberIn(value, static_cast<double>(min), static_cast<double>(max))) {
        const double x = value->get<double>();
        // 2.5 differs from its floor 2 and goes on to the refusal. Refuse is [[noreturn]], so no
        // return has to follow it.
        if (x == std::floor(x)) return static_cast<std::int64_t>(x);
    }
    Refuse(key, "an integer from " + std::to_string(min) + " to " + std::to_string(max));
}

float CommandArguments::Fraction(const char* key) const { return static_cast<float>(Number(key, 0.0, 1.0)); }

glm::vec2 CommandArguments::Point(const char* key) const {
    const json* value = Find(key);
    // The array and size tests come first because operator[] on a const array must not be given an
    // index that does not exist.
    if (value && value->is_array() && value->size() == 2 && IsNumberIn(&(*value)[0], 0.0, 1.0) &&
        IsNumberIn(&(*value)[1], 0.0, 1.0))
        return {(*value)[0].get<float>(), (*value)[1].get<float>()};
    Refuse(key, "[x, y] with x and y from 0 to 1");
}

std::string CommandArguments::String(const char* key) const {
    const json* value = Find(key);
    if (!value || !value->is_string()) Refuse(key, "a string");
    std::string text = value->get<std::string>();
    // The search covers the string's full length, so a NUL written as an escape in the JSON is
    // found wherever it stands.
    if (text.find('\0') != std::string::npos) Refuse(key, "a string without NUL characters");
    return text;
}

}  // namespace ballroute
