// Plays every level of the catalogue (or the ones named with --level) headless on the fixed clock:
// at its start position it must not count as solved and Go must not win; with the parts at its
// first completion group it must count as solved and Go must win, with at most 2% of the fired
// balls escaping. Prints a markdown table of the plays and one line per failing level.
// Exit status 0 when every level passes, 1 when one fails, 2 when called wrongly.
#include <chrono>
#include <exception>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/resources/content_error.h"
#include "tools/catalogue_levels.h"
#include "tools/level_check.h"
#include "tools/level_report_table.h"
#include "tools/level_session.h"
#include "tools/scratch_folder.h"

namespace {

struct Arguments {
    std::filesystem::path contentDir = BALLROUTE_CONTENT_DIR;
    std::vector<std::string> levels;
    std::filesystem::path table;
};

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
        else if (arg.starts_with("--") || contentGiven) throw std::invalid_argument("unexpected argument " + arg);
        else {
            args.contentDir = arg;
            contentGiven = true;
        }
    }
    if (!std::filesystem::is_directory(args.contentDir))
        throw std::invalid_argument("not a folder: " + args.contentDir.string());
    return args;
}

int Verify(const Arguments& args) {
    const ballroute::ScratchFolder scratch("ballroute-level-verifier");
    std::vector<ballroute::CatalogueLevel> levels;
    {
        ballroute::LevelSession catalogue({args.contentDir, scratch.path() / "catalogue"});
        levels = ballroute::ListCatalogueLevels(catalogue.game());
    }
    if (!args.levels.empty()) levels = ballroute::FindLevels(levels, args.levels);
    if (levels.empty()) {
        std::cout << "the catalogue names no level\n";
        return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    std::vector<ballroute::LevelReport> reports;
    int failed = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        reports.push_back(ballroute::CheckLevel({args.contentDir, scratch.path() / std::to_string(i)}, levels[i]));
        if (!reports.back().passed()) failed += 1;
    }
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
                  << "usage: ballroute_level_verifier [content-folder] [--level <resource path>]... [--table <file.md>]\n";
        return 2;
    } catch (const platform::ContentError& e) {
        std::cerr << "ballroute_level_verifier: content error: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "ballroute_level_verifier: " << e.what() << "\n";
        return 1;
    }
}
