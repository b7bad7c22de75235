/*
 * Fills one level's report with how many arrangements win, in one of two ways chosen by
 * settings.sample. At zero, the whole grid is played and the tally replaces the level's record
 * entry. Otherwise the totals come from the existing entry, and a spread of arrangements is
 * replayed and compared with it. Both ways end in the same share test, and the problems found are
 * appended to the report's faults.
 */
#include "tools/arrangement_check.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace ballroute {
namespace {

// Names an arrangement in a fault by its settings, such as "Ramp 45", pairing each range with the
// value at the same position.
std::string Describe(const std::vector<PartRange>& ranges, std::int64_t index) {
    const std::vector<float> values = ArrangementValues(ranges, index);
    std::ostringstream out;
    for (std::size_t p = 0; p < ranges.size(); ++p) out << (p ? ", " : "") << ranges[p].part << " " << values[p];
    return out.str();
}

const char* OutcomeText(char outcome) {
    switch (outcome) {
        case '0': return "loses";
        case '1': return "wins";
        default: return "cannot be played";
    }
}

// The limit itself passes: at 0.25, 16 wins of 64 are accepted and 17 are a fault. A count of zero
// returns before the division.
void CheckShare(const ArrangementCheckSettings& settings, LevelReport& report) {
    if (report.tutorial || report.arrangements == 0) return;
    const double share = static_cast<double>(report.winningArrangements) / static_cast<double>(report.arrangements);
    if (share > settings.tooEasyShare)
        report.faults.push_back("too easy: " + std::to_string(report.winningArrangements) + " of " +
                                std::to_string(report.arrangements) + " arrangements win, more than " +
                                std::to_string(static_cast<int>(std::lround(settings.tooEasyShare * 100.0))) + "%");
}

}  // namespace

bool CountsArrangements(const ArrangementCheckSettings& settings, const LevelReport& report) {
    return report.parts >= 1 && report.parts <= settings.maxParts && report.sequences == 1 &&
           report.ballCount.has_value();
}

void CheckArrangements(const ArrangementCheckSettings& settings, const CatalogueLevel& level, LevelReport& report,
                       ArrangementRecord& record) {
    if (!CountsArrangements(settings, report)) return;
    const std::string name = LevelName(level);
    if (settings.sample == 0) {
        const ArrangementTally tally = CountArrangements(settings.count, level, report.ranges);
        report.arrangements = tally.total;
        report.winningArrangements = tally.wins();
        if (tally.broken() > 0)
            report.faults.push_back(std::to_string(tally.broken()) + " arrangements could not be played");
        record.levels[name] = RecordOf(report.ranges, tally);
        CheckShare(settings, report);
        return;
    }
    const auto recorded = record.levels.find(name);
    if (recorded == record.levels.end()) {
        report.faults.push_back("no arrangement count in " + settings.recordName + ": count the level (--count)");
        return;
    }
    // An index means the same arrangement only on the same grid, so this must pass before recorded
    // outcomes are looked up by index.
    if (!SameGrid(recorded->second, report.ranges)) {
        report.faults.push_back("the arrangement count in " + settings.recordName +
                                " was made on other parts or values: count the level again (--count)");
        return;
    }
    const std::string& outcomes = recorded->second.outcomes;
    report.arrangements = static_cast<std::int64_t>(outcomes.size());
    report.winningArrangements = static_cast<std::int64_t>(std::count(outcomes.begin(), outcomes.end(), '1'));
    // With a positive sample size and a non-empty record the list is never empty, which matters
    // because CountArrangements takes an empty list as the whole grid.
    const std::vector<std::int64_t> sample = SampleArrangements(report.arrangements, settings.sample);
    const ArrangementTally tally = CountArrangements(settings.count, level, report.ranges, sample);
    report.replayed = static_cast<int>(tally.played.size());
    for (std::size_t i = 0; i < tally.played.size(); ++i) {
        const char now = static_cast<char>('0' + static_cast<int>(tally.outcomes[i]));
        // outcomes covers the whole grid while tally.outcomes covers only the sample, so the
        // record is read at the played index, not at i.
        const char then = outcomes[static_cast<std::size_t>(tally.played[i])];
        if (now != then)
            report.faults.push_back("arrangement " + Describe(report.ranges, tally.played[i]) + " " + OutcomeText(now) +
                                    ", but " + settings.recordName + " has it " + OutcomeText(then) +
                                    ": find out why, then count the level again (--count)");
    }
    // Judged on the recorded totals, so the size of the sample does not change the verdict.
    CheckShare(settings, report);
}

}  // namespace ballroute
