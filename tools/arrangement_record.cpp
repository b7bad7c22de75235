/*
 * Converts arrangement counts between memory and JSON and compares grids. Reading goes from the
 * root down through Member and the typed readers, which are given the JSON path so far, so the
 * first bad value ends the read with an exception that says where it is. The outcomes string is
 * the link to the tally: the character at position i belongs to arrangement index i, which is why
 * its length is checked against the grid.
 */
#include "tools/arrangement_record.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace ballroute {
namespace {

using nlohmann::ordered_json;

// Absolute, so 45.0005 matches 45 and 45.01 does not.
constexpr float kValueTolerance = 1e-3f;

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& path, const std::string& what) {
    throw std::runtime_error(file.string() + ": " + path + ": " + what);
}

// The result refers into object, which must outlive it. The type is tested first so that a list or
// number in the wrong place gets a message with its path.
const ordered_json& Member(const std::filesystem::path& file, const ordered_json& object, const std::string& path,
                           const char* key) {
    if (!object.is_object()) Fail(file, path, "expected an object");
    const auto it = object.find(key);
    if (it == object.end()) Fail(file, path, std::string("missing \"") + key + "\"");
    return *it;
}

double FiniteNumber(const std::filesystem::path& file, const ordered_json& value, const std::string& path, double low,
                    double high) {
    if (!value.is_number()) Fail(file, path, "expected a number");
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < low || number > high)
        Fail(file, path, "expected a number from " + std::to_string(low) + " to " + std::to_string(high));
    return number;
}

// Only JSON integers pass, so 8.0 is refused. The value is held as long long until the bounds are
// checked; narrowing first could turn a huge number into one in range.
int Integer(const std::filesystem::path& file, const ordered_json& value, const std::string& path, int low, int high) {
    if (!value.is_number_integer()) Fail(file, path, "expected an integer");
    const auto number = value.get<long long>();
    if (number < low || number > high)
        Fail(file, path, "expected an integer from " + std::to_string(low) + " to " + std::to_string(high));
    return static_cast<int>(number);
}

std::string Text(const std::filesystem::path& file, const ordered_json& value, const std::string& path) {
    if (!value.is_string()) Fail(file, path, "expected a string");
    return value.get<std::string>();
}

RecordedCount ReadLevel(const std::filesystem::path& file, const ordered_json& entry, const std::string& path,
                        std::string& name) {
    name = Text(file, Member(file, entry, path, "level"), path + "/level");
    RecordedCount count;
    const ordered_json& parts = Member(file, entry, path, "parts");
    if (!parts.is_array()) Fail(file, path + "/parts", "expected an array");
    // Product of the value counts: parts with 3 and 4 values need 12 outcomes. An empty value list
    // is refused, as it would make the product zero.
    std::size_t arrangements = 1;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const std::string partPath = path + "/parts/" + std::to_string(p);
        PartRange range;
        range.part = Text(file, Member(file, parts[p], partPath, "part"), partPath + "/part");
        const ordered_json& values = Member(file, parts[p], partPath, "values");
        if (!values.is_array() || values.empty()) Fail(file, partPath + "/values", "expected an array of numbers");
        // The bounds lie just inside the range of float, so the cast cannot overflow.
        for (std::size_t v = 0; v < values.size(); ++v)
            range.values.push_back(static_cast<float>(
                FiniteNumber(file, values[v], partPath + "/values/" + std::to_string(v), -3.4e38, 3.4e38)));
        arrangements *= range.values.size();
        count.ranges.push_back(std::move(range));
    }
    count.outcomes = Text(file, Member(file, entry, path, "outcomes"), path + "/outcomes");
    if (count.outcomes.size() != arrangements)
        Fail(file, path + "/outcomes",
             "expected " + std::to_string(arrangements) + " outcomes, one per arrangement, got " +
                 std::to_string(count.outcomes.size()));
    if (count.outcomes.find_first_not_of("012") != std::string::npos)
        Fail(file, path + "/outcomes", "expected only the outcomes 0, 1 and 2");
    return count;
}

}  // namespace

ArrangementRecord ReadArrangementRecord(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot read the file");
    // Exceptions are turned off for parsing, so bad syntax comes back as a discarded value and can
    // be reported with the file name.
    const ordered_json root = ordered_json::parse(in, nullptr, false);
    if (root.is_discarded()) throw std::runtime_error(file.string() + ": bad JSON");
    ArrangementRecord record;
    record.timeLimitSeconds = FiniteNumber(file, Member(file, root, "", "timeLimitSeconds"), "/timeLimitSeconds", 1.0, 600.0);
    record.maxValuesPerPart = Integer(file, Member(file, root, "", "maxValuesPerPart"), "/maxValuesPerPart", 1, 360);
    const ordered_json& levels = Member(file, root, "", "levels");
    if (!levels.is_array()) Fail(file, "/levels", "expected an array");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        std::string name;
        RecordedCount count = ReadLevel(file, levels[i], "/levels/" + std::to_string(i), name);
        // emplace leaves an existing entry in place and reports false, so a repeated name is an
        // error instead of a count silently dropped. name is copied into the map and stays usable
        // for the message.
        if (!record.levels.emplace(name, std::move(count)).second)
            Fail(file, "/levels/" + std::to_string(i) + "/level", "level " + name + " is counted twice");
    }
    return record;
}

// ordered_json keeps keys in the order they are added and the map yields levels sorted by name, so
// the same record gives the same text each time.
void WriteArrangementRecord(const std::filesystem::path& file, const ArrangementRecord& record) {
    ordered_json root;
    root["timeLimitSeconds"] = record.timeLimitSeconds;
    root["maxValuesPerPart"] = record.maxValuesPerPart;
    root["levels"] = ordered_json::array();
    for (const auto& [name, count] : record.levels) {
        ordered_json entry;
        entry["level"] = name;
        entry["parts"] = ordered_json::array();
        for (const PartRange& range : count.ranges) entry["parts"].push_back({{"part", range.part}, {"values", range.values}});
        entry["outcomes"] = count.outcomes;
        root["levels"].push_back(std::move(entry));
    }
    std::ofstream out(file);
    out << root.dump(1) << "\n";
    // A failed open also leaves the stream in a failed state, so this test covers it too.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// Positions that were not played stay '2', the same mark as a broken play. With a total of 4 and
// plays 1 (wins) and 3 (loses) the outcomes are "2120".
RecordedCount RecordOf(const std::vector<PartRange>& ranges, const ArrangementTally& tally) {
    RecordedCount count;
    count.ranges = ranges;
    count.outcomes.assign(static_cast<std::size_t>(tally.total), '2');
    for (std::size_t i = 0; i < tally.played.size(); ++i)
        count.outcomes[static_cast<std::size_t>(tally.played[i])] = static_cast<char>('0' + static_cast<int>(tally.outcomes[i]));
    return count;
}

// Parts and values are compared position by position, so the same ones in another order do not
// match.
bool SameGrid(const RecordedCount& recorded, const std::vector<PartRange>& ranges) {
    if (recorded.ranges.size() != ranges.size()) return false;
    for (std::size_t p = 0; p < ranges.size(); ++p) {
        const PartRange& a = recorded.ranges[p];
        const PartRange& b = ranges[p];
        if (a.part != b.part || a.values.size() != b.values.size()) return false;
        for (std::size_t v = 0; v < a.values.size(); ++v)
            if (std::fabs(a.values[v] - b.values[v]) > kValueTolerance) return false;
    }
    return true;
}

}  // namespace ballroute
