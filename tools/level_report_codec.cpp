/*
 * Writes a LevelReport as JSON text and rebuilds it from that text. The two functions are mirror
 * images tied together by key names alone: DecodeReport looks up with at() each key that
 * EncodeReport writes, so a field added, renamed or dropped on one side must change on the other
 * too. Optional fields travel as null, which keeps "never measured" apart from a real zero. Any
 * JSON failure while decoding leaves as one std::runtime_error.
 */
#include "tools/level_report_codec.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace ballroute {

std::string EncodeReport(const LevelReport& r) {
    // Made an array from the start, so that a report without ranges is written as [] and not as
    // null.
    nlohmann::json ranges = nlohmann::json::array();
    for (const PartRange& range : r.ranges)
        ranges.push_back({{"part", range.part}, {"rotate", range.rotate}, {"steps", range.steps}, {"values", range.values}});
    nlohmann::json j = {{"level", r.level},
                        {"folder", r.folder},
                        {"parts", r.parts},
                        {"positions", r.positions},
                        {"tutorial", r.tutorial},
                        {"sequences", r.sequences},
                        {"groups", r.groups},
                        {"ranges", ranges},
                        {"arrangements", r.arrangements},
                        {"winningArrangements", r.winningArrangements},
                        {"replayed", r.replayed},
                        {"ballCount", r.ballCount ? nlohmann::json(*r.ballCount) : nlohmann::json()},
                        {"fired", r.fired},
                        {"captured", r.captured},
                        {"escaped", r.escaped},
                        {"gems", r.gems},
                        {"gemsCollected", r.gemsCollected},
                        {"secondsToWin", r.secondsToWin ? nlohmann::json(*r.secondsToWin) : nlohmann::json()},
                        {"atStart", r.atStart},
                        {"simulatedSeconds", r.simulatedSeconds},
                        {"wallSeconds", r.wallSeconds},
                        {"faults", r.faults}};
    // Without an indent argument the text has no line breaks, and breaks inside strings are
    // escaped, so a report is always one line. Strings must be valid UTF-8, or dump() throws.
    return j.dump();
}

LevelReport DecodeReport(const std::string& text) {
    // Bad syntax, a missing key and a value of the wrong type all throw types derived from
    // json::exception, so the single catch covers them.
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        LevelReport r;
        j.at("level").get_to(r.level);
        j.at("folder").get_to(r.folder);
        j.at("parts").get_to(r.parts);
        j.at("positions").get_to(r.positions);
        j.at("tutorial").get_to(r.tutorial);
        j.at("sequences").get_to(r.sequences);
        j.at("groups").get_to(r.groups);
        // The braces fill PartRange by position, so their order must follow the order of its
        // fields.
        for (const auto& range : j.at("ranges"))
            r.ranges.push_back({range.at("part").get<std::string>(), range.at("rotate").get<bool>(),
                                range.at("steps").get<int>(), range.at("values").get<std::vector<float>>()});
        j.at("arrangements").get_to(r.arrangements);
        j.at("winningArrangements").get_to(r.winningArrangements);
        j.at("replayed").get_to(r.replayed);
        // The key must be there even when the value is null; null leaves the optional empty.
        if (!j.at("ballCount").is_null()) r.ballCount = j.at("ballCount").get<int>();
        j.at("fired").get_to(r.fired);
        j.at("captured").get_to(r.captured);
        j.at("escaped").get_to(r.escaped);
        j.at("gems").get_to(r.gems);
        j.at("gemsCollected").get_to(r.gemsCollected);
        if (!j.at("secondsToWin").is_null()) r.secondsToWin = j.at("secondsToWin").get<double>();
        j.at("atStart").get_to(r.atStart);
        j.at("simulatedSeconds").get_to(r.simulatedSeconds);
        j.at("wallSeconds").get_to(r.wallSeconds);
        j.at("faults").get_to(r.faults);
        return r;
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("not a level report: ") + e.what());
    }
}

}  // namespace ballroute
