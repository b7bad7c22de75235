// The command line of the game program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ballroute {

struct Options {
    std::filesystem::path dataDir;     // stored settings; empty: the platform's default
    std::filesystem::path contentDir;  // templates and the asset catalogue
    std::uint64_t seed = 1;
    bool headless = false;
    int frames = -1;                   // run this many frames, then exit; -1: until closed
    std::filesystem::path screenshot;  // write the last frame (--frames, default 1) to this PNG
    std::string scene = "main";        // "main" (the game), "demo" or "render-check"
    bool driver = false;               // automation driver: JSON commands on stdin, replies on stdout
    bool window = false;               // with --driver: render too (screenshots work)
    bool realClock = false;            // with --driver: real time instead of the fixed clock
    int width = 540;                   // window size in screen points
    int height = 960;
    bool help = false;
};

// Reads the arguments over `defaults`. Throws std::invalid_argument naming the option that is
// unknown, lacks its value or has a bad one.
Options ParseOptions(const std::vector<std::string>& args, Options defaults);
std::string Usage();

}  // namespace ballroute
