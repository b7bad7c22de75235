/*
 * Checks JSON values, converts them to field values and resolves the names content uses for
 * objects, templates and assets. For each field present, the visitor enters its key on the path
 * held in the shared ReadContext, reads the value and cuts the path back. Failures throw
 * ContentError with that path, so it must point at the value in question whenever a check runs.
 * Finish belongs after the last visit, because it treats each key not yet visited as unknown.
 */
#include "platform/resources/field_reader.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include <glm/gtc/type_ptr.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/transform.h"
#include "platform/resources/asset_catalogue.h"
#include "platform/resources/component_registry.h"
#include "platform/resources/content_error.h"
#include "platform/resources/did_you_mean.h"
#include "platform/resources/json_file.h"
#include "platform/resources/json_path.h"
#include "platform/resources/object_path.h"
#include "platform/resources/resource_path.h"
#include "platform/resources/resources.h"

namespace platform {
namespace {

constexpr std::string_view kVec3Expectation = "an array of 3 numbers (or \"#RRGGBB\")";
constexpr std::string_view kVec4Expectation =
    "an array of 4 numbers (or a colour: [r, g, b], \"#RRGGBB\", \"#RRGGBBAA\")";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or, with room for alpha, "#RRGGBBAA" into channels of 0..1; false if it is neither.
bool ParseHexColour(const std::string& text, float* channels, std::size_t maxChannels) {
    if (text.empty() || text[0] != '#') return false;
    const std::size_t count = (text.size() - 1) / 2;
    // "#RRGGBB" has 7 characters and gives count 3, "#RRGGBBAA" has 9 and gives 4. An even length
    // means a digit is missing from a pair, and a vec3 refuses 4 channels because maxChannels is
    // 3.
    if (text.size() % 2 == 0 || count < 3 || count > maxChannels) return false;
    for (std::size_t i = 0; i < count; ++i) {
        const int high = HexDigit(text[1 + 2 * i]);
        const int low = HexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0) return false;
        // Two digits make a value of 0 to 255: "80" is 8 * 16 + 0 = 128, stored as about 0.502.
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return true;
}

// Short and exact enough for a message: 0.01, 360, 3.40282e+38.
std::string NumberText(double value) {
    // %g keeps six significant digits, so even -1.79769e+308 fits with room to spare.
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

// Keeps a reference and a pointer, so the context and the JSON object must outlive the reader. A
// nested record gets its own reader and visited list over the same context, which is how its
// errors carry the full path.
FieldReader::FieldReader(ReadContext& context, const Json& object) : context_(context), object_(&object) {}

const Json* FieldReader::Find(const char* name) const {
    const auto it = object_->find(name);
    return it == object_->end() ? nullptr : &*it;
}

// Returns the path's length from before the key was added. Leave cuts back to that length, so
// nested entries must be left in reverse order.
std::size_t FieldReader::Enter(std::string_view key) {
    const std::size_t mark = context_.path.size();
    context_.path += JsonPathKey(key);
    return mark;
}

std::size_t FieldReader::Enter(std::size_t index) {
    const std::size_t mark = context_.path.size();
    context_.path += JsonPathIndex(index);
    return mark;
}

void FieldReader::Finish() const {
    constexpr std::size_t kListAtMost = 12;
    for (auto it = object_->begin(); it != object_->end(); ++it) {
        const std::string& key = it.key();
        if (std::any_of(visited_.begin(), visited_.end(), [&](const char* name) { return key == name; })) continue;
        const std::vector<std::string_view> names(visited_.begin(), visited_.end());
        std::string detail = "unknown field \"" + key + "\"";
        // A close spelling is the most useful answer. Failing that, the known fields are listed,
        // but only up to 12 of them, to keep the message readable.
        if (const std::string hint = DidYouMean(key, names); !hint.empty()) {
            detail += hint;
        } else if (names.size() <= kListAtMost) {
            detail += " (expected one of:";
            for (std::size_t i = 0; i < names.size(); ++i) detail += (i ? ", " : " ") + std::string(names[i]);
            detail += ")";
        }
        throw ContentError(context_.file, context_.path + JsonPathKey(key), detail);
    }
}

// Adds the name to the path itself, since callers use it between visits, when the path names the
// surrounding object. FailHere is for values whose key has already been entered.
void FieldReader::Fail(const char* name, const std::string& detail) const {
    throw ContentError(context_.file, context_.path + JsonPathKey(name), detail);
}

void FieldReader::FailHere(const std::string& detail) const {
    throw ContentError(context_.file, context_.path, detail);
}

void FieldReader::Expected(const Json& value, std::string_view what) const {
    FailHere("expected " + std::string(what) + ", got " + DescribeJson(value));
}

void FieldReader::RequireObject(const Json& value) const {
    if (!value.is_object()) Expected(value, "an object");
}

std::size_t FieldReader::ArraySize(const Json& value) const {
    if (!value.is_array()) Expected(value, "an array");
    return value.size();
}

const Json& FieldReader::At(const Json& array, std::size_t index) { return array[index]; }

const std::string* FieldReader::AsString(const Json& value) {
    return value.is_string() ? &value.get_ref<const std::string&>() : nullptr;
}

// Judges by how the number is stored, not by its value: 3.0 in JSON text is a floating-point
// number and is refused for an integer field.
bool FieldReader::IsInteger(const Json& value) { return value.is_number_integer(); }

// IsInteger is tested first because the comparison alone would also accept 1.0 for 1.
bool FieldReader::IsIntegerOf(const Json& value, long long number) { return IsInteger(value) && value == number; }

// An unsigned value above INT64_MAX has to be caught before the conversion to int64_t: 2^63 would
// turn into the lowest negative number and pass if min reached that far down.
long long FieldReader::ReadInteger(const Json& value, long long min, long long max) const {
    if (!IsInteger(value)) Expected(value, "an integer");
    // Non-negative integers arrive unsigned; only those beyond every long long are out at once.
    const bool inRange = (!value.is_number_unsigned() || value.get<std::uint64_t>() <= INT64_MAX) &&
                         value.get<std::int64_t>() >= min && value.get<std::int64_t>() <= max;
    if (!inRange) Expected(value, "an integer from " + std::to_string(min) + " to " + std::to_string(max));
    return value.get<long long>();
}

// A wrong length is reported for the whole array, a bad element under its own index. out must have
// room for count floats.
void FieldReader::ReadNumbers(const Json& value, float* out, std::size_t count, std::string_view what) {
    if (!value.is_array() || value.size() != count) Expected(value, what);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t mark = Enter(i);
        out[i] = static_cast<float>(ReadNumber(value[i], true));
        Leave(mark);
    }
}

double FieldReader::ReadNumber(const Json& value, bool asFloat) const {
    if (!value.is_number()) Expected(value, "a number");
    const double number = value.get<double>();
    // JSON text holds no NaN or infinity, but a document built in code may.
    if (!std::isfinite(number))
        FailHere(std::string("expected a finite number, got ") + (std::isnan(number) ? "NaN" : number > 0 ? "inf" : "-inf"));
    // Tested while still a double, because casting a value beyond a float's range is undefined.
    // 1e39 fails here for a float field but is fine for a double one.
    if (asFloat && std::abs(number) > FLT_MAX) OutOfRange(value, -FLT_MAX, FLT_MAX);
    return number;
}

void FieldReader::OutOfRange(const Json& value, double min, double max) const {
    Expected(value, "a number from " + NumberText(min) + " to " + NumberText(max));
}

void FieldReader::Read(const Json& value, bool& field) {
    if (!value.is_boolean()) Expected(value, "true or false");
    field = value.get<bool>();
}

// The limits passed are those of int, so the narrowing cast cannot lose anything.
void FieldReader::Read(const Json& value, int& field) {
    field = static_cast<int>(ReadInteger(value, INT_MIN, INT_MAX));
}

void FieldReader::Read(const Json& value, float& field) { field = static_cast<float>(ReadNumber(value, true)); }

void FieldReader::Read(const Json& value, double& field) { field = ReadNumber(value, false); }

void FieldReader::Read(const Json& value, std::string& field) {
    const std::string* text = AsString(value);
    if (!text) Expected(value, "a string");
    field = *text;
}

void FieldReader::Read(const Json& value, glm::vec2& field) {
    ReadNumbers(value, glm::value_ptr(field), 2, "an array of 2 numbers");
}

void FieldReader::Read(const Json& value, glm::vec3& field) {
    if (const std::string* text = AsString(value)) {
        if (!ParseHexColour(*text, glm::value_ptr(field), 3)) Expected(value, kVec3Expectation);
        return;
    }
    ReadNumbers(value, glm::value_ptr(field), 3, kVec3Expectation);
}

void FieldReader::Read(const Json& value, glm::vec4& field) {
    if (const std::string* text = AsString(value)) {
        // Starts at 1 in each channel so that "#RRGGBB", which sets only three, comes out opaque.
        glm::vec4 colour(1.0f);
        if (!ParseHexColour(*text, glm::value_ptr(colour), 4)) Expected(value, kVec4Expectation);
        field = colour;
        return;
    }
    // Three numbers are taken as RGB with alpha 1: [0.2, 0.4, 0.6] becomes (0.2, 0.4, 0.6, 1).
    // Other lengths fall through to the four-number read, which reports them.
    if (value.is_array() && value.size() == 3) {
        glm::vec4 colour(1.0f);
        ReadNumbers(value, glm::value_ptr(colour), 3, kVec4Expectation);
        field = colour;
        return;
    }
    ReadNumbers(value, glm::value_ptr(field), 4, kVec4Expectation);
}

void FieldReader::Read(const Json& value, glm::quat& field) {
    glm::vec3 degrees(0.0f);
    ReadNumbers(value, glm::value_ptr(degrees), 3, "Euler angles in degrees, an array of 3 numbers");
    field = EulerToQuat(degrees);
}

// Null is handled before the resources check, so it is accepted even where template references are
// not allowed. The form of the path is checked before Exists is asked, which gives a malformed
// path its own message.
void FieldReader::Read(const Json& value, TemplateRef& field) {
    if (value.is_null()) {
        field = TemplateRef();
        return;
    }
    const std::string* path = AsString(value);
    if (!path) Expected(value, "a template resource path, or null");
    if (!context_.resources) FailHere("template references are not allowed here");
    if (const auto problem = ResourcePathProblem(*path)) FailHere("bad resource path \"" + *path + "\": " + *problem);
    if (!context_.resources->Exists(*path))
        FailHere("no template \"" + *path + "\" (" + ResourceFile(*path) + " does not exist)");
    field = TemplateRef(*context_.resources, *path);
}

// The null test comes before the check on self, so an empty reference reads in a context without
// objects. root is dereferenced along with self: a context that sets one must set both.
GameObject* FieldReader::ResolvePath(const Json& value) const {
    if (value.is_null()) return nullptr;
    const std::string* path = AsString(value);
    if (!path) Expected(value, "a relative path to an object, or null");
    if (!context_.self) FailHere("references to objects are not allowed here");
    std::string problem;
    GameObject* target = FindObjectByPath(*context_.self, *context_.root, *path, problem);
    if (!target) FailHere("dangling reference \"" + *path + "\": " + problem);
    return target;
}

// Called only after ResolvePath found an object, so value is known to be a string. Without a
// registry the message falls back to the implementation's own type name.
void FieldReader::MissingComponent(const Json& value, std::type_index type) const {
    const std::string name = context_.components ? context_.components->NameOf(type) : type.name();
    FailHere("reference \"" + value.get<std::string>() + "\" names an object without a " + name);
}

const AssetEntry* FieldReader::ResolveAsset(const Json& value, std::type_index type) const {
    if (value.is_null()) return nullptr;
    // A missing catalogue and an unregistered type both leave kind null and end in the same error;
    // past that check, assets is known to be set.
    const std::string* kind = context_.assets ? context_.assets->KindOf(type) : nullptr;
    if (!kind) FailHere("no asset kind is registered for this field's type");
    const std::string* name = AsString(value);
    if (!name) Expected(value, "the name of an asset among " + *kind + ", or null");
    const AssetEntry* entry = context_.assets->Find(type, *name);
    if (!entry)
        FailHere("unknown asset \"" + *name + "\": there is no such asset among " + *kind +
                 DidYouMean(*name, context_.assets->NamesOf(*kind)));
    return entry;
}

}  // namespace platform
