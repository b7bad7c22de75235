/*
 * Turns finished reports into text, in the order given, without changing them. The table has a row
 * for each report, passing or not, while the failure list skips those that pass. A value that was
 * never measured shows as a dash, so it cannot be taken for a zero.
 */
#include "tools/level_report_table.h"

#include <sstream>

namespace ballroute {
namespace {

constexpr const char* kMissing = "-";

std::string Fixed(double value, int decimals) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(decimals);
    out << value;
    return out.str();
}

}  // namespace

std::string FormatReportTable(const std::vector<LevelReport>& reports) {
    std::ostringstream out;
    out << "| level | balls | fired | captured | escaped | gems | win (s) | at start | sim s / wall s | result |\n"
        << "|---|---:|---:|---:|---:|---:|---:|---|---:|---|\n";
    for (const LevelReport& r : reports) {
        // The ball count is set only when the solution's play ran, so it decides whether the zeros
        // in the other counters mean anything.
        const bool played = r.ballCount.has_value();
        // Gems read "2 of 3", or a dash in a level without gems. The speed column is simulated
        // over wall time: 60 s played in 8 s gives 7.5.
        out << "| " << r.level << " | " << (played ? std::to_string(*r.ballCount) : kMissing) << " | "
            << (played ? std::to_string(r.fired) : kMissing) << " | " << (played ? std::to_string(r.captured) : kMissing)
            << " | " << (played ? std::to_string(r.escaped) : kMissing) << " | "
            << (played && r.gems > 0 ? std::to_string(r.gemsCollected) + " of " + std::to_string(r.gems) : kMissing)
            << " | "
            << (r.secondsToWin ? Fixed(*r.secondsToWin, 2) : kMissing) << " | "
            << (r.atStart.empty() ? kMissing : r.atStart) << " | "
            << (r.wallSeconds > 0.0 ? Fixed(r.simulatedSeconds / r.wallSeconds, 1) : kMissing) << " | "
            << (r.passed() ? "ok" : "FAIL") << " |\n";
    }
    return out.str();
}

std::string FormatFailures(const std::vector<LevelReport>& reports) {
    std::string out;
    for (const LevelReport& r : reports) {
        if (r.passed()) continue;
        out += "FAIL " + r.level + ": ";
        // The separator goes before each fault but the first.
        for (std::size_t i = 0; i < r.faults.size(); ++i) out += (i ? "; " : "") + r.faults[i];
        out += "\n";
    }
    return out;
}

}  // namespace ballroute
