// Plays every level of the catalogue (or the ones named with --level) headless on the fixed clock:
// at its start position it must not count as solved and Go must not win; with the parts at each
// of its completion groups it must count as solved and Go must win, with at most 2% of the fired
// balls escaping. Then, for a level of up to three parts, the arrangement count: --count plays
// every arrangement of the parts' grid and writes the outcomes to the --counts file; --sample N
// plays N of them and holds them to that file. More than a quarter of the arrangements winning
// is a fault, except on a tutorial. --parallel spreads the plays over worker processes. Prints a markdown table of the plays and one line per failing
// level. Exit status 0 when every level passes, 1 when one fails, 2 when called wrongly.
#include <chrono>
#include <exception>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/resources/content_error.h"
#include "tools/arrangement_check.h"
#include "tools/catalogue_levels.h"
#include "tools/level_check.h"
#include "tools/level_report_codec.h"
#include "tools/level_report_table.h"
#include "tools/process_pool.h"
#include "tools/level_session.h"
#include "tools/scratch_folder.h"

namespace {

struct Arguments {
    std::filesystem::path contentDir = BALLROUTE_CONTENT_DIR;
    std::vector<std::string> levels;
    std::filesystem::path table;
    bool count = false;
    int sample = 0;
    std::filesystem::path counts;
    int parallel = 1;
    int maxValuesPerPart = ballroute::ArrangementGrid{}.maxValuesPerPart;
};

int IntegerArgument(const std::string& option, const std::string& text, int low, int high) {
    std::size_t used = 0;
    long value = 0;
    try {
        value = std::stol(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || value < low || value > high)
        throw std::invalid_argument(option + " takes an integer from " + std::to_string(low) + " to " +
                                    std::to_string(high) + ", not " + text);
    return static_cast<int>(value);
}

Arguments Parse(int argc, char** argv) {
    Arguments args;
    bool contentGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--level") args.levels.push_back(value());
        else if (arg == "--table") args.table = value();
        else if (arg == "--count") args.count = true;
        else if (arg == "--sample") args.sample = IntegerArgument(arg, value(), 1, 1000);
        else if (arg == "--counts") args.counts = value();
        else if (arg == "--parallel") args.parallel = IntegerArgument(arg, value(), 1, 64);
        else if (arg == "--max-values") args.maxValuesPerPart = IntegerArgument(arg, value(), 1, 360);
        else if (arg.starts_with("--") || contentGiven) throw std::invalid_argument("unexpected argument " + arg);
        else {
            args.contentDir = arg;
            contentGiven = true;
        }
    }
    if (!std::filesystem::is_directory(args.contentDir))
        throw std::invalid_argument("not a folder: " + args.contentDir.string());
    if (args.count && args.sample > 0) throw std::invalid_argument("--count and --sample exclude each other");
    if ((args.count || args.sample > 0) && args.counts.empty())
        throw std::invalid_argument("--count and --sample need --counts <file.json>");
    return args;
}

int Verify(const Arguments& args) {
    const ballroute::ScratchFolder scratch("ballroute-level-verifier");
    std::vector<ballroute::CatalogueLevel> levels =
        ballroute::LevelSession::ListCatalogue({args.contentDir, scratch.path() / "catalogue"});
    if (!args.levels.empty()) levels = ballroute::FindLevels(levels, args.levels);
    if (levels.empty()) {
        std::cout << "the catalogue names no level\n";
        return 1;
    }

    ballroute::ArrangementRecord record;
    if (args.sample > 0) record = ballroute::ReadArrangementRecord(args.counts);
    if (args.count) {
        // Counts of levels left out this run stay as they were.
        if (std::filesystem::exists(args.counts)) record = ballroute::ReadArrangementRecord(args.counts);
        record.maxValuesPerPart = args.maxValuesPerPart;
    }
    ballroute::LevelCheckSettings checkSettings;
    checkSettings.grid.maxValuesPerPart = args.sample > 0 ? record.maxValuesPerPart : args.maxValuesPerPart;
    if (args.sample > 0) checkSettings.timeLimitSeconds = record.timeLimitSeconds;
    record.timeLimitSeconds = checkSettings.timeLimitSeconds;
    ballroute::ArrangementCheckSettings arrangementSettings;
    arrangementSettings.count = {args.contentDir, scratch.path() / "arrangements", checkSettings.grid, args.parallel,
                                 checkSettings.timeLimitSeconds};
    arrangementSettings.sample = args.sample;
    arrangementSettings.recordName = args.counts.filename().string();

    const auto start = std::chrono::steady_clock::now();
    std::vector<ballroute::LevelReport> reports;
    int failed = 0;
    // The levels' own plays in worker processes too; each answers its report.
    const std::vector<std::string> checked =
        ballroute::RunInProcesses(args.parallel, levels.size(), [&](std::size_t i) {
            return ballroute::EncodeReport(
                ballroute::CheckLevel({args.contentDir, scratch.path() / std::to_string(i)}, levels[i], checkSettings));
        });
    for (std::size_t i = 0; i < levels.size(); ++i) {
        reports.push_back(ballroute::DecodeReport(checked[i]));
        if (args.count || args.sample > 0) ballroute::CheckArrangements(arrangementSettings, levels[i], reports.back(), record);
        if (!reports.back().passed()) failed += 1;
        if (args.count) std::cerr << reports.back().level << ": " << reports.back().winningArrangements << " of "
                                  << reports.back().arrangements << " arrangements win\n";
    }
    if (args.count) ballroute::WriteArrangementRecord(args.counts, record);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const std::string table = ballroute::FormatReportTable(reports);
    std::cout << table << "\n" << ballroute::FormatFailures(reports);
    std::cout << "levels: " << reports.size() - failed << " passed, " << failed << " failed\n"
              << "wall time: " << static_cast<int>(wall * 10.0 + 0.5) / 10.0 << " s\n";
    if (!args.table.empty()) {
        std::ofstream file(args.table);
        file << table;
        if (!file) throw std::runtime_error("cannot write " + args.table.string());
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Verify(Parse(argc, argv));
    } catch (const std::invalid_argument& e) {
        std::cerr << "ballroute_level_verifier: " << e.what() << "\n"
                  << "usage: ballroute_level_verifier [content-folder] [--level <resource path>]... [--table <file.md>]\n"
                     "         [--count | --sample <n>] [--counts <file.json>] [--parallel <processes>] [--max-values <n>]\n";
        return 2;
    } catch (const platform::ContentError& e) {
        std::cerr << "ballroute_level_verifier: content error: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "ballroute_level_verifier: " << e.what() << "\n";
        return 1;
    }
}
