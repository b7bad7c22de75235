/*
 * Turns the command line into Options with the help of one table, Specs, which holds each option's
 * name, value placeholder, help text and the function that stores it. ParseOptions looks each
 * argument up there and applies it, then checks combinations after the last one, so different
 * options may come in any order. Usage prints the same table, so a new row is both parsed and
 * listed. A bad command line leaves as std::invalid_argument.
 */
#include "app/options.h"

#include <charconv>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace ballroute {

namespace {

// The whole text must be the number: "12x" stops before the x and is refused, as are empty text, a
// leading space or plus sign, and a value too large for T. For an unsigned T, from_chars takes no
// minus sign, so "-1" is refused instead of wrapping round.
template <class T>
T Number(const std::string& option, const std::string& text, T min) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min)
        throw std::invalid_argument(option + ": expected a whole number of at least " + std::to_string(min) +
                                    ", got '" + text + "'");
    return value;
}

void Size(const std::string& option, const std::string& text, Options& o) {
    // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" as the
    // height, which Number refuses.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) throw std::invalid_argument(option + ": expected WIDTHxHEIGHT, got '" + text + "'");
    o.width = Number<int>(option, text.substr(0, x), 1);
    o.height = Number<int>(option, text.substr(x + 1), 1);
}

// One row of the option table. apply also receives the option's name, so that an error about the
// value can say which option it belongs to.
struct OptionSpec {
    std::string_view name;
    std::string_view value;  // empty for a flag
    std::string_view help;
    std::function<void(const std::string& option, const std::string& value, Options&)> apply;
};

const std::vector<OptionSpec>& Specs() {
    // Built on the first call and kept until the program ends, so the row pointers that
    // ParseOptions takes stay valid.
    static const std::vector<OptionSpec> specs = {
        {"--data-dir", "DIR", "where the stored settings live",
         [](const std::string&, const std::string& v, Options& o) { o.dataDir = v; }},
        {"--content", "DIR", "the content folder (templates, asset catalogue)",
         [](const std::string&, const std::string& v, Options& o) { o.contentDir = v; }},
        {"--seed", "N", "seed of the run's random source",
         [](const std::string& n, const std::string& v, Options& o) { o.seed = Number<std::uint64_t>(n, v, 0); }},
        {"--headless", "", "no window, GL or audio device; fixed 1/60 s frames",
         [](const std::string&, const std::string&, Options& o) { o.headless = true; }},
        {"--frames", "N", "run N frames, then exit",
         [](const std::string& n, const std::string& v, Options& o) { o.frames = Number<int>(n, v, 1); }},
        {"--screenshot", "FILE", "write frame N of --frames (default 1) to a PNG, then exit",
         [](const std::string&, const std::string& v, Options& o) { o.screenshot = v; }},
        {"--driver", "", "automation driver: JSON commands on stdin, one reply line each on stdout",
         [](const std::string&, const std::string&, Options& o) { o.driver = true; }},
        {"--window", "", "with --driver: also render (in a window, or offscreen), for screenshots",
         [](const std::string&, const std::string&, Options& o) { o.window = true; }},
        {"--real-clock", "", "with --driver: frames follow real time instead of 1/60 s each",
         [](const std::string&, const std::string&, Options& o) { o.realClock = true; }},
        {"--scene", "NAME", "main (the game, default), demo or render-check",
         [](const std::string&, const std::string& v, Options& o) { o.scene = v; }},
        {"--size", "WxH", "window size (default 540x960)",
         [](const std::string& n, const std::string& v, Options& o) { Size(n, v, o); }},
        {"--help", "", "this text", [](const std::string&, const std::string&, Options& o) { o.help = true; }},
    };
    return specs;
}

}  // namespace

// The defaults arrive by value, so the caller's copy is untouched. When an option is repeated, the
// last one wins.
Options ParseOptions(const std::vector<std::string>& args, Options o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& s : Specs())
            if (s.name == arg) spec = &s;
        if (!spec) throw std::invalid_argument("unknown option '" + arg + "' (see --help)");
        std::string value;
        // A placeholder in the table marks an option that takes a value; a flag leaves the string
        // empty and its function ignores it.
        if (!spec->value.empty()) {
            if (i + 1 >= args.size()) throw std::invalid_argument(arg + " needs a value: " + std::string(spec->value));
            // Moves past the value, whatever it looks like: in "--scene --help" the second word
            // becomes the scene name and no help is shown.
            value = args[++i];
        }
        spec->apply(arg, value, o);
    }
    if (o.headless && !o.screenshot.empty())
        throw std::invalid_argument("--screenshot draws with the window host; drop --headless");
    // A negative count means that --frames was not given, as the option itself accepts only 1 or
    // more. This has to wait until all arguments are read, because --frames may follow
    // --screenshot.
    if (o.screenshot.empty() == false && o.frames < 0) o.frames = 1;
    if ((o.window || o.realClock) && !o.driver) throw std::invalid_argument("--window and --real-clock go with --driver");
    // With the usual default of -1, a count of 0 or more means that a frame count was asked for.
    // --headless is refused as well, since the driver already runs without a window unless
    // --window is given.
    if (o.driver && (o.headless || !o.screenshot.empty() || o.frames >= 0))
        throw std::invalid_argument("--driver takes its frames and screenshots from its commands");
    return o;
}

std::string Usage() {
    std::string text = "usage: ballroute [options]\n";
    for (const OptionSpec& s : Specs()) {
        std::string left = "  " + std::string(s.name);
        if (!s.value.empty()) left += " " + std::string(s.value);
        // Pads the left column to 22 characters: "  --data-dir DIR" has 16 and gets 6 spaces. The
        // size test matters because resize would cut a longer entry short.
        if (left.size() < 22) left.resize(22, ' ');
        text += left + " " + std::string(s.help) + "\n";
    }
    return text;
}

}  // namespace ballroute
