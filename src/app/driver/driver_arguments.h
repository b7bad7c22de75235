// Reads the arguments of one driver command. Each reader refuses an argument that is missing, of
// the wrong type or out of range before the command has done anything, with an error that names
// the command, the argument, what it must be and what it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

namespace ballroute {

// A command the driver cannot carry out; the message is the error reply. Not an std::exception:
// a message read back through what() would end at the first NUL.
struct CommandError {
    std::string message;
};

// JSON text on one line; a stray byte that is not UTF-8 becomes U+FFFD instead of throwing.
std::string Dump(const nlohmann::ordered_json& value);
// Text as a JSON string (quotes and escapes included), for messages that echo what a script sent.
std::string Quoted(std::string_view text);
// The shortest text that reads back as the same number: 1e+12, 2147483648, 0.3.
std::string NumberText(double value);
std::string NumberText(float value);

class CommandArguments {
public:
    CommandArguments(const nlohmann::ordered_json& body, std::string command);

    // Finite and from min to max, both included.
    double Number(const char* key, double min, double max) const;
    // A whole number from min to max; 2.0 counts as 2.
    std::int64_t Integer(const char* key, std::int64_t min, std::int64_t max) const;
    // A fraction of the screen, 0 to 1.
    float Fraction(const char* key) const;
    // [x, y], each a fraction of the screen.
    glm::vec2 Point(const char* key) const;
    // Without NUL characters, which would cut a name or a file path short.
    std::string String(const char* key) const;

    // Refuses the command: "<command>: <message>".
    [[noreturn]] void Fail(const std::string& message) const;
    // Refuses an argument: "<command>: "<key>" must be <what>, got <what the script sent>".
    [[noreturn]] void Refuse(const char* key, const std::string& what) const;

private:
    // Null when the command has no such argument.
    const nlohmann::ordered_json* Find(const char* key) const;

    const nlohmann::ordered_json& body_;
    std::string command_;
};

}  // namespace ballroute
