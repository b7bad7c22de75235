// The automation driver: plays the game from a script of JSON commands, one per line, and reads
// it back. Every command gets exactly one reply line; what the game told its services during the
// command (sounds, haptics, SDK calls, stored writes...) comes first, as event lines.
//
// The driver acts as a player does: pointer events go through the input model, presses through
// the interface hit test. It never reaches into the game to make something happen that a player
// could not.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/engine.h"

namespace ballroute {

class CommandArguments;
class DriverEvents;

class Driver {
public:
    using Writer = std::function<void(const std::string& line)>;
    // Runs one frame of the host (headless: the engine alone; windowed: also draws it).
    using FrameRunner = std::function<void()>;
    // Writes a PNG of the current frame; empty when the host has no window.
    using ScreenshotTaker = std::function<void(const std::string& path)>;

    // A longer line is refused unread: no command comes near it.
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;

    Driver(platform::Engine& engine, Writer writer, FrameRunner runFrame, ScreenshotTaker screenshot = {});
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Handles one command line. False once the script asked to quit.
    bool Handle(std::string_view line);
    // Handles lines until the input ends or a command asks to quit.
    void Run(std::istream& input);

private:
    // The reply to one line; throws CommandError.
    std::string Reply(std::string_view line);
    std::string Dispatch(const std::string& name, const CommandArguments& args);

    platform::Engine& engine_;
    Writer writer_;
    FrameRunner runFrame_;
    ScreenshotTaker screenshot_;
    std::unique_ptr<DriverEvents> events_;
    bool quit_ = false;
};

}  // namespace ballroute
