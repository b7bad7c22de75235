/*
 * Converts field values to JSON in forms that FieldReader accepts: vectors as arrays of numbers,
 * rotations as Euler degrees, object references as paths and assets by name. Member gives the slot
 * for a field, and the Write functions fill the slot they are handed. References and assets that
 * cannot be named are written as null.
 */
#include "platform/resources/field_writer.h"

#include <charconv>

#include <glm/gtc/type_ptr.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/transform.h"
#include "platform/resources/asset_catalogue.h"
#include "platform/resources/object_path.h"

namespace platform {
namespace {

// The shortest decimal that reads back as the same float: 0.1f is written 0.1, not
// 0.10000000149011612 (what widening to double would print).
double Shortest(float value) {
    char text[32];
    // to_chars adds no terminator, so end marks where the text stops for from_chars.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double widened = 0.0;
    std::from_chars(text, end, widened);
    return widened;
}

Json Numbers(const float* values, int count) {
    Json array = Json::array();
    for (int i = 0; i < count; ++i) array.push_back(Shortest(values[i]));
    return array;
}

}  // namespace

FieldWriter::FieldWriter(Json& out, const GameObject* self, const GameObject* boundary, const AssetCatalogue* assets)
    : out_(&out), self_(self), boundary_(boundary), assets_(assets) {
    // Replaces whatever out held, so a type without fields still gives {} and not null.
    out = Json::object();
}

Json& FieldWriter::Member(const char* name) { return (*out_)[name]; }

void FieldWriter::MakeArray(Json& out, std::size_t size) {
    out = Json::array();
    // The array gets its full size at once, filled with nulls, so elements obtained through At are
    // not moved by later growth.
    out.get_ref<Json::array_t&>().resize(size);
}

Json& FieldWriter::At(Json& array, std::size_t index) { return array[index]; }

void FieldWriter::Write(Json& out, bool value) { out = value; }
void FieldWriter::Write(Json& out, int value) { out = value; }
void FieldWriter::Write(Json& out, float value) { out = Shortest(value); }
void FieldWriter::Write(Json& out, double value) { out = value; }
void FieldWriter::Write(Json& out, const std::string& value) { out = value; }
void FieldWriter::Write(Json& out, const glm::vec2& value) { out = Numbers(glm::value_ptr(value), 2); }
void FieldWriter::Write(Json& out, const glm::vec3& value) { out = Numbers(glm::value_ptr(value), 3); }
void FieldWriter::Write(Json& out, const glm::vec4& value) { out = Numbers(glm::value_ptr(value), 4); }

void FieldWriter::Write(Json& out, const glm::quat& value) {
    const glm::vec3 degrees = QuatToEuler(value);
    out = Numbers(glm::value_ptr(degrees), 3);
}

void FieldWriter::Write(Json& out, const TemplateRef& value) { out = value ? Json(value.path()) : Json(nullptr); }

void FieldWriter::WriteName(Json& out, std::string_view name) { out = std::string(name); }

void FieldWriter::WriteInteger(Json& out, long long value) { out = value; }

// A path needs a target, an owner to start from and a boundary to stay within. If one of these is
// null, or PathBetween gives no path, the reference is written as null.
void FieldWriter::WriteReference(Json& out, const GameObject* target) const {
    std::optional<std::string> path;
    if (target && self_ && boundary_) path = PathBetween(*self_, *target, *boundary_);
    out = path ? Json(*path) : Json(nullptr);
}

void FieldWriter::WriteAsset(Json& out, const AssetEntry* entry) { out = entry ? Json(entry->name) : Json(nullptr); }

// Gives null for a null object or when there is no catalogue, which WriteAsset then writes as a
// JSON null.
const AssetEntry* FieldWriter::FindAsset(const void* object) const {
    return object && assets_ ? assets_->FindByObject(object) : nullptr;
}

}  // namespace platform
