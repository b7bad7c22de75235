/*
 * Plays chosen arrangements of a level, each in its own game session, and gathers one outcome for
 * each index. A play answers with a single digit, the outcome's enum value, which is turned back
 * into an outcome once the plays are done; answers are matched to indices by position.
 * SampleArrangements supplies index lists for a partial count.
 */
#include "tools/arrangement_count.h"

#include <algorithm>
#include <numeric>
#include <system_error>

#include "tools/level_check.h"
#include "tools/level_session.h"
#include "tools/process_pool.h"

namespace ballroute {

int ArrangementTally::wins() const {
    return static_cast<int>(std::count(outcomes.begin(), outcomes.end(), ArrangementOutcome::Wins));
}

int ArrangementTally::broken() const {
    return static_cast<int>(std::count(outcomes.begin(), outcomes.end(), ArrangementOutcome::Broken));
}

double ArrangementTally::winningShare() const {
    return played.empty() ? 0.0 : static_cast<double>(wins()) / static_cast<double>(played.size());
}

ArrangementTally CountArrangements(const ArrangementCountSettings& settings, const CatalogueLevel& level,
                                   const std::vector<PartRange>& ranges, std::vector<std::int64_t> indices) {
    ArrangementTally tally;
    tally.total = ArrangementCount(ranges);
    if (indices.empty()) {
        indices.resize(static_cast<std::size_t>(tally.total));
        std::iota(indices.begin(), indices.end(), std::int64_t{0});
    }
    const std::vector<std::string> answers =
        RunInProcesses(settings.processes, indices.size(), [&](std::size_t i) -> std::string {
            const std::filesystem::path data = settings.scratchDir / ("arrangement-" + std::to_string(indices[i]));
            // Stays Broken if anything in the try throws, so a level that cannot be set up costs
            // one answer and not the whole run.
            auto outcome = ArrangementOutcome::Broken;
            try {
                LevelSession session({settings.contentDir, data});
                session.Start(level);
                SetArrangement(session.level(), ranges, ArrangementValues(ranges, indices[i]));
                session.RunFrame();
                const Play play = PlayGo(session, settings.timeLimitSeconds);
                // Every end other than a win counts as a loss, running out of time included.
                outcome = play.end == Play::End::Won ? ArrangementOutcome::Wins : ArrangementOutcome::Loses;
            } catch (...) {
            }
            // The session has gone out of scope by now, and the error code form keeps a failed
            // removal from throwing and losing the outcome.
            std::error_code ignored;
            std::filesystem::remove_all(data, ignored);
            return std::string(1, static_cast<char>('0' + static_cast<int>(outcome)));
        });
    // The lambda reads indices by reference, so they are moved out only after the plays have
    // finished.
    tally.played = std::move(indices);
    for (const std::string& answer : answers)
        tally.outcomes.push_back(answer == "0"   ? ArrangementOutcome::Loses
                                 : answer == "1" ? ArrangementOutcome::Wins
                                                 : ArrangementOutcome::Broken);
    return tally;
}

// Whole-number arithmetic gives the same picks on every call: 4 of 10 yields 1, 3, 6 and 8. A
// count of at least the total takes each index once, and a zero or negative argument gives an
// empty list.
std::vector<std::int64_t> SampleArrangements(std::int64_t total, int count) {
    std::vector<std::int64_t> sample;
    if (total <= 0 || count <= 0) return sample;
    if (count >= total) {
        sample.resize(static_cast<std::size_t>(total));
        std::iota(sample.begin(), sample.end(), std::int64_t{0});
        return sample;
    }
    // The middles of count equal slices of the range.
    for (int k = 0; k < count; ++k) sample.push_back((2 * k + 1) * total / (2 * static_cast<std::int64_t>(count)));
    return sample;
}

}  // namespace ballroute
