// Draws the difficulty curve of the track: for every level of the scene's first track, in the
// order a player meets them, the share of its part arrangements that win, from the kept
// arrangement count (the verifier's --count). Each folder has its colour; tutorials are hollow;
// a level the count leaves out (more than three parts, or not counted) is a cross on the axis.
// The dashed line is the quarter above which a level is too easy.
// Exit status 0 when the picture was written, 1 on an error, 2 when called wrongly.
#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "platform/render/pixel_image.h"
#include "tools/arrangement_record.h"
#include "tools/catalogue_levels.h"
#include "tools/curve_plot.h"
#include "tools/level_session.h"
#include "tools/scratch_folder.h"
#include "level/level_controller.h"
#include "tutorial/tutorial_controller.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 800;
// Margins in pixels around the plot; the right one is wide because the legend stands in it. They
// leave 1170 by 650 for the curve.
constexpr float kLeft = 90.0f, kRight = 340.0f, kTop = 60.0f, kBottom = 90.0f;
constexpr double kTooEasy = 0.25;

const glm::u8vec4 kInk{40, 44, 52, 255};
const glm::u8vec4 kGrid{220, 222, 228, 255};
// One per folder in the order the track first meets it: the colour-blind-safe eight first, then
// darker and lighter shades of them for a catalogue of more folders.
const glm::u8vec4 kPalette[] = {{0, 114, 178, 255},  {213, 94, 0, 255},   {0, 158, 115, 255},  {204, 121, 167, 255},
                                {230, 159, 0, 255},  {86, 180, 233, 255}, {120, 94, 60, 255},  {90, 90, 90, 255},
                                {160, 40, 40, 255},  {40, 120, 60, 255},  {110, 60, 160, 255}, {0, 60, 100, 255},
                                {200, 190, 40, 255}, {250, 140, 120, 255}, {60, 200, 200, 255}, {150, 150, 210, 255}};

// An empty counts or out means that the option was not given, which Parse refuses.
struct Arguments {
    std::filesystem::path contentDir = BALLROUTE_CONTENT_DIR;
    std::filesystem::path counts;
    std::filesystem::path out;
};

Arguments Parse(int argc, char** argv) {
    Arguments args;
    // contentDir already holds a default, so its value cannot tell whether a folder was named;
    // this flag lets a second one be refused.
    bool contentGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on to the value, so that the loop does not read it again as an argument. The
        // value is taken as it stands, even when it begins with dashes.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--counts") args.counts = value();
        else if (arg == "--out") args.out = value();
        else if (arg.starts_with("--") || contentGiven) throw std::invalid_argument("unexpected argument " + arg);
        else {
            args.contentDir = arg;
            contentGiven = true;
        }
    }
    if (args.counts.empty() || args.out.empty()) throw std::invalid_argument("--counts and --out are needed");
    return args;
}

// One level in track order. The share means something only when counted is true; otherwise it
// stays 0 and the level is drawn as a cross.
struct Point {
    std::string level;
    std::string folder;
    bool tutorial = false;
    bool counted = false;
    double share = 0.0;
};

// Rounds instead of cutting, so that a product just below a whole number does not show one percent
// too little.
std::string Percent(double value) { return std::to_string(static_cast<int>(std::lround(value * 100.0))) + "%"; }

// Gathers one Point per level first, because the scale, the spacing and the colours depend on all
// of them, and only then draws. The picture is saved at the very end, so an exception on the way
// writes none.
int Draw(const Arguments& args) {
    const ballroute::ArrangementRecord record = ballroute::ReadArrangementRecord(args.counts);
    const ballroute::ScratchFolder scratch("ballroute-difficulty-curve");
    std::vector<ballroute::CatalogueLevel> track;
    // The listing opens a session of its own, so it gets its own data folder, apart from the
    // numbered ones of the levels below.
    for (const auto& level : ballroute::LevelSession::ListCatalogue({args.contentDir, scratch.path() / "catalogue"}))
        if (level.kind == ballroute::CatalogueLevel::Kind::Track && level.track == 0) track.push_back(level);
    if (track.empty()) throw std::runtime_error("the scene's first track names no level");

    std::vector<Point> points;
    for (std::size_t i = 0; i < track.size(); ++i) {
        Point point{track[i].path, ballroute::LevelFolder(track[i])};
        // Whether it is a tutorial is the level's own say: load it once.
        ballroute::LevelSession session({args.contentDir, scratch.path() / std::to_string(i)});
        session.Start(track[i]);
        point.tutorial = session.level().tutorial.get() != nullptr;
        const auto counted = record.levels.find(ballroute::LevelName(track[i]));
        // An entry with no outcomes is treated like a missing one, which also keeps the division
        // below from being by zero.
        if (counted != record.levels.end() && !counted->second.outcomes.empty()) {
            const std::string& outcomes = counted->second.outcomes;
            // Each character is one arrangement and '1' is a win: "0110" gives 2 / 4 = 0.5.
            point.counted = true;
            point.share = static_cast<double>(std::count(outcomes.begin(), outcomes.end(), '1')) /
                          static_cast<double>(outcomes.size());
        }
        points.push_back(point);
    }

    // The scale ends at 30% or higher, so the line at 25% is always inside the plot. A larger
    // share raises it to the next step of 5%: 0.42 gives 0.45.
    double top = 0.30;
    for (const Point& p : points) top = std::max(top, std::ceil(p.share * 20.0) / 20.0);
    std::map<std::string, glm::u8vec4> colours;
    // The right side is evaluated before the new entry is made, so the first folder gets colour 0.
    // The palette has 16 colours, and a 17th folder starts again at the first.
    for (const Point& p : points)
        if (!colours.count(p.folder)) colours[p.folder] = kPalette[colours.size() % std::size(kPalette)];

    ballroute::PlotCanvas canvas(kWidth, kHeight, {255, 255, 255, 255});
    const float plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    // Each level stands in the middle of an equal slot: with 10 levels a slot is 117 wide and the
    // first lies at 148.5.
    auto xOf = [&](std::size_t i) { return kLeft + plotW * (static_cast<float>(i) + 0.5f) / static_cast<float>(points.size()); };
    // Picture rows count downwards, so a larger share gives a smaller y. With top at 0.30, a share
    // of 0 lies at 710, 0.15 at 385 and 0.30 at 60.
    auto yOf = [&](double share) { return kTop + plotH * static_cast<float>(1.0 - share / top); };

    canvas.Text("Winning share of part arrangements along the track", {kLeft, 38.0f}, 24.0f, kInk);
    // The small tolerance keeps the topmost line: 6 * 0.05 comes out slightly above 0.30 in
    // floating point.
    for (int step = 0; step * 0.05 <= top + 1e-9; ++step) {
        const double share = step * 0.05;
        canvas.Line({kLeft, yOf(share)}, {kLeft + plotW, yOf(share)}, 1.0f, kGrid);
        canvas.Text(Percent(share), {kLeft - 10.0f, yOf(share) + 6.0f}, 16.0f, kInk, 1.0f);
    }
    // Drawn after the grid, which has a line at the same height that would otherwise cover the
    // dashes.
    canvas.Line({kLeft, yOf(kTooEasy)}, {kLeft + plotW, yOf(kTooEasy)}, 2.0f, {200, 40, 40, 255}, 8.0f);
    canvas.Text("too easy above", {kLeft + plotW - 6.0f, yOf(kTooEasy) - 8.0f}, 16.0f, {200, 40, 40, 255}, 1.0f);
    canvas.Line({kLeft, kTop + plotH}, {kLeft + plotW, kTop + plotH}, 2.0f, kInk);
    canvas.Line({kLeft, kTop}, {kLeft, kTop + plotH}, 2.0f, kInk);
    // Numbers count from 1, and only 1, 5, 10, 15 and so on are written.
    for (std::size_t i = 0; i < points.size(); ++i)
        if ((i + 1) % 5 == 0 || i == 0)
            canvas.Text(std::to_string(i + 1), {xOf(i), kTop + plotH + 24.0f}, 16.0f, kInk, 0.5f);
    canvas.Text("level on the track", {kLeft + plotW * 0.5f, kTop + plotH + 56.0f}, 18.0f, kInk, 0.5f);

    // Joins each counted level to the counted one before it, passing over the crosses between
    // them. This comes before the dots so that they lie on top of the line.
    const Point* previous = nullptr;
    std::size_t previousIndex = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!points[i].counted) continue;
        if (previous) canvas.Line({xOf(previousIndex), yOf(previous->share)}, {xOf(i), yOf(points[i].share)}, 1.5f, {150, 155, 165, 255});
        previous = &points[i];
        previousIndex = i;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        const glm::u8vec4 colour = colours[p.folder];
        // An uncounted level gets its cross at the foot of the plot, tutorial or not, so that it
        // is not mistaken for a share of 0.
        if (!p.counted) {
            const glm::vec2 c(xOf(i), kTop + plotH);
            canvas.Line(c - glm::vec2(5.0f), c + glm::vec2(5.0f), 2.0f, colour);
            canvas.Line(c + glm::vec2(-5.0f, 5.0f), c + glm::vec2(5.0f, -5.0f), 2.0f, colour);
            continue;
        }
        canvas.Dot({xOf(i), yOf(p.share)}, 7.0f, colour, p.tutorial);
    }

    float legendY = kTop + 10.0f;
    // The map is sorted by name, so the legend is alphabetical although the colours were given out
    // in track order. Levels with an empty folder name are listed as "levels".
    for (const auto& [folder, colour] : colours) {
        canvas.Dot({kLeft + plotW + 20.0f, legendY - 6.0f}, 7.0f, colour);
        canvas.Text(folder.empty() ? "levels" : folder, {kLeft + plotW + 34.0f, legendY}, 16.0f, kInk);
        legendY += 26.0f;
    }
    canvas.Dot({kLeft + plotW + 20.0f, legendY - 6.0f}, 7.0f, kInk, true);
    canvas.Text("tutorial", {kLeft + plotW + 34.0f, legendY}, 16.0f, kInk);

    platform::SavePng(canvas.image(), args.out);
    std::cout << "wrote " << args.out.string() << " (" << points.size() << " levels)\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // invalid_argument is itself a std::exception, so its handler has to come first for wrong
    // arguments to give the usage text and status 2.
    try {
        return Draw(Parse(argc, argv));
    } catch (const std::invalid_argument& e) {
        std::cerr << "ballroute_difficulty_curve: " << e.what() << "\n"
                  << "usage: ballroute_difficulty_curve [content-folder] --counts <file.json> --out <file.png>\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "ballroute_difficulty_curve: " << e.what() << "\n";
        return 1;
    }
}
