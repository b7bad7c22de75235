/*
 * Turns each input line into one action on the engine and one reply. Handle passes the line to
 * Reply, which checks and parses it, and Dispatch picks the command, feeds the input model and
 * advances the game by calling runFrame_. This class runs frames inside commands and nowhere else,
 * so a script decides how many pass between two actions. A command that fails throws CommandError
 * from whatever depth it has reached, and Handle turns that into an error reply, after which the
 * next line can be handled as usual.
 */
#include "app/driver/driver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/driver/driver_arguments.h"
#include "app/driver/driver_events.h"
#include "app/driver/driver_scene_query.h"
#include "app/driver/driver_state.h"
#include "flow/game_state_view.h"
#include "level/level_controller.h"
#include "level/level_solution.h"
#include "level/movable_part_controller.h"
#include "platform/canvas/button.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/text.h"
#include "platform/core/clock.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/services/desktop_ad_network.h"

namespace ballroute {
namespace {

using json = nlohmann::ordered_json;

// One frame of the fixed clock, which the driver counts its frames in.
constexpr double kFrameSeconds = platform::Clock::kDefaultFixedStep;
// No command runs longer than this, so that a mistyped number cannot stall a script.
constexpr double kMaxCommandSeconds = 3600.0;
// 3600 s at 1/60 s a frame is 216000 frames; the added 0.5 rounds, so a quotient a hair below that
// is not cut to 215999.
constexpr std::int64_t kMaxCommandFrames = static_cast<std::int64_t>(kMaxCommandSeconds / kFrameSeconds + 0.5);
// Limits of set-part before the part's own: a yaw either way round, a rail offset no level reaches.
constexpr double kMaxYawDegrees = 360.0;
constexpr double kMaxRailOffset = 1000.0;

json ToJson(glm::vec2 v) { return json::array({v.x, v.y}); }

// The whole frames a duration takes; a float duration such as 0.1f takes the 6 it means, not 7.
int FramesLasting(double seconds) { return static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-4)); }

// Like std::getline, but keeps at most one byte more than a command may have, so that an endless
// line costs no memory; the rest of it is skipped.
bool ReadLine(std::istream& input, std::string& line) {
    line.clear();
    bool read = false;
    char c;
    while (input.get(c)) {
        read = true;
        if (c == '\n') return true;
        // With <= the line can grow to kMaxLineBytes + 1, which is what lets Reply tell a line
        // that is too long from one that just fits.
        if (line.size() <= Driver::kMaxLineBytes) line.push_back(c);
    }
    // True for a last line that ends without a newline, false when there was nothing left to read.
    // An empty line counts as read and is answered as malformed.
    return read;
}

}  // namespace

Driver::Driver(platform::Engine& engine, Writer writer, FrameRunner runFrame, ScreenshotTaker screenshot)
    : engine_(engine),
      writer_(std::move(writer)),
      runFrame_(std::move(runFrame)),
      screenshot_(std::move(screenshot)),
      events_(std::make_unique<DriverEvents>(engine)) {}

// Defined here, where DriverEvents is complete; the header only declares it, and unique_ptr cannot
// delete an incomplete type.
Driver::~Driver() = default;

bool Driver::Handle(std::string_view line) {
    std::string reply;
    try {
        reply = Reply(line);
    } catch (const CommandError& e) {
        reply = Dump(json{{"ok", false}, {"error", e.message}});
    }
    // Events are flushed after a failed command too, since it may have run frames before it
    // failed. An exception other than CommandError skips both this and the reply and goes on to
    // the caller.
    events_->Flush(writer_);
    writer_(reply);
    return !quit_;
}

void Driver::Run(std::istream& input) {
    std::string line;
    while (ReadLine(input, line))
        if (!Handle(line)) return;
}

std::string Driver::Reply(std::string_view line) {
    if (line.size() > kMaxLineBytes)
        throw CommandError{"line too long: a command has at most " + std::to_string(kMaxLineBytes) + " bytes"};
    json body;
    try {
        body = json::parse(line);
    } catch (const json::parse_error& e) {
        throw CommandError{"malformed command: not valid JSON (at byte " + std::to_string(e.byte) + ")"};
    } catch (const json::out_of_range&) {
        // The parser's only range error: a number such as 1e400, which no double holds.
        throw CommandError{"malformed command: a number beyond the range of a double"};
    }
    // The order matters: contains is false for anything but an object, and body["cmd"] on a
    // missing key would add a null entry to body.
    if (!body.is_object() || !body.contains("cmd") || !body["cmd"].is_string())
        throw CommandError{"malformed command: needs a \"cmd\" string"};
    const std::string name = body["cmd"].get<std::string>();
    return Dispatch(name, CommandArguments(body, name));
}

std::string Driver::Dispatch(const std::string& name, const CommandArguments& args) {
    // Success is assumed from the start. A failure leaves by exception, which drops this object
    // however far it has been filled. The code after args.Fail and args.Refuse counts on them not
    // returning.
    json reply{{"ok", true}};
    auto& input = engine_.system<platform::Input>();
    const platform::Screen& screen = platform::Screen::Of(engine_);
    const glm::vec2 screenSize(static_cast<float>(screen.width()), static_cast<float>(screen.height()));

    auto frame = [&] { runFrame_(); };
    auto pointer = [&](platform::InputEventType type, glm::vec2 fraction) {
        platform::InputEvent event;
        event.type = type;
        // Scripts give fractions of the screen, so they do not depend on its resolution: (0.5,
        // 0.25) on 1280 by 720 is the point (640, 180).
        event.position = fraction * screenSize;
        input.Push(event);
    };
    auto tap = [&](glm::vec2 at) {
        pointer(platform::InputEventType::MouseDown, at);
        // A frame between press and release, so the game sees the pointer held and then let go
        // instead of both at once.
        frame();
        pointer(platform::InputEventType::MouseUp, at);
        frame();
    };
    auto addClock = [&] {
        reply["frame"] = engine_.clock().frameCount();
        reply["time"] = engine_.clock().realtimeSinceStartup();
    };

    if (name == "wait") {
        // The clock is checked before each frame. For 1 s the limit lies 0.99167 s ahead: after 59
        // frames 0.98333 s have passed and one more runs, after 60 the loop ends. Zero seconds
        // runs no frame.
        const double seconds = args.Number("seconds", 0.0, kMaxCommandSeconds);
        // Half a frame of slack, so that "wait 1" on the fixed clock is exactly one second of frames.
        const double until = engine_.clock().realtimeSinceStartup() + seconds - 0.5 * kFrameSeconds;
        while (engine_.clock().realtimeSinceStartup() < until) frame();
        addClock();
    } else if (name == "frames") {
        const std::int64_t n = args.Integer("n", 0, kMaxCommandFrames);
        for (std::int64_t i = 0; i < n; ++i) frame();
        addClock();
    } else if (name == "pointer") {
        const std::string action = args.String("action");
        const glm::vec2 at(args.Fraction("x"), args.Fraction("y"));
        platform::InputEventType type;
        if (action == "down") type = platform::InputEventType::MouseDown;
        else if (action == "move") type = platform::InputEventType::MouseMotion;
        else if (action == "up") type = platform::InputEventType::MouseUp;
        else args.Refuse("action", "one of \"down\", \"move\" or \"up\"");
        pointer(type, at);
        // Nothing is released here, so a script can send down, run other commands and send up
        // later.
        frame();
    } else if (name == "tap") {
        tap({args.Fraction("x"), args.Fraction("y")});
    } else if (name == "drag") {
        const glm::vec2 from = args.Point("from"), to = args.Point("to");
        const double seconds = args.Number("seconds", 0.0, kMaxCommandSeconds);
        // 0.1 s makes 6 motion steps and, with the press and release frames, 8 frames in all. Even
        // 0 s keeps one step, so the pointer reaches its end point before the release.
        const int steps = std::max(1, static_cast<int>(std::lround(seconds / kFrameSeconds)));
        pointer(platform::InputEventType::MouseDown, from);
        frame();
        for (int i = 1; i <= steps; ++i) {
            pointer(platform::InputEventType::MouseMotion, from + (to - from) * (static_cast<float>(i) / steps));
            frame();
        }
        pointer(platform::InputEventType::MouseUp, to);
        frame();
    } else if (name == "press") {
        const std::string object = args.String("object");
        platform::GameObject* found = FindAnyObject(engine_.scene(), object);
        if (!found) args.Fail("no object named " + Quoted(object));
        if (!found->activeInHierarchy()) args.Fail(Quoted(object) + " is hidden");
        auto* button = found->GetComponent<platform::Button>();
        if (!button) args.Fail(Quoted(object) + " is not a button");
        const glm::vec2 at = *ScreenPointOf(engine_, *found);
        auto& canvas = engine_.system<platform::CanvasSystem>();
        // Laid out afresh, so the hit test uses the positions of this moment and not those of the
        // last frame. The test must come back with this very button; any other result means that a
        // tap there would not reach it.
        canvas.Layout();
        if (canvas.ButtonAt(at * screenSize) != button) args.Fail(Quoted(object) + " is covered");
        tap(at);
    } else if (name == "find") {
        platform::GameObject* object = FindAnyObject(engine_.scene(), args.String("object"));
        // A missing object is an answer here, not an error, so a script can check that something
        // is gone.
        reply["found"] = object != nullptr;
        if (object) {
            reply["active"] = object->activeInHierarchy();
            if (auto at = ScreenPointOf(engine_, *object)) reply["screen"] = ToJson(*at);
            // Interface objects have a RectTransform and get no world position.
            if (!object->GetComponent<platform::RectTransform>()) {
                const glm::vec3 p = object->transform().position();
                reply["world"] = json::array({p.x, p.y, p.z});
            }
            if (auto* text = object->GetComponent<platform::Text>()) reply["text"] = text->text;
        }
    } else if (name == "state") {
        reply.update(StateSnapshot(engine_));
    } else if (name == "ads") {
        const auto mode = platform::ParseAdMode(args.String("mode"));
        if (!mode)
            args.Refuse("mode", "one of \"reward\", \"no-reward\", \"unavailable\", \"show-fails\" or "
                                "\"close-then-reward\"");
        engine_.system<platform::DesktopAdNetwork>().SetMode(*mode);
    } else if (name == "set-part") {
        const std::optional<GameStateView> game = ReadGameState(engine_.scene());
        if (!game || !game->level) args.Fail("no level is being played");
        if (!game->partsMovable) args.Fail("parts may not be moved now");
        const auto& parts = game->level->levelParts;
        // Must come before the index is read, because an empty list would give it the range 0 to
        // -1.
        if (parts.empty()) args.Fail("the level has no parts");
        const auto index =
            static_cast<std::size_t>(args.Integer("index", 0, static_cast<std::int64_t>(parts.size()) - 1));
        MovablePartController* part = parts[index].get();
        if (!part || !part->gameObject().activeInHierarchy()) args.Fail("part " + std::to_string(index) + " is hidden");
        const bool rotate = part->movableType == MovablePartController::MovableType::Rotate;
        const double bound = rotate ? kMaxYawDegrees : kMaxRailOffset;
        const double value = args.Number("value", -bound, bound);
        // A yaw may be given either way round: -90 is 270.
        const float position = rotate ? platform::WrapDegrees(static_cast<float>(value)) : static_cast<float>(value);
        // Refused rather than clamped: a script that names a place the part cannot reach is wrong,
        // and should not go on to test another place.
        if (!part->AllowsPositionValue(position))
            args.Refuse("value", "within part " + std::to_string(index) + "'s limits (" +
                                     NumberText(part->limitLeftMovementAmount) + " left and " +
                                     NumberText(part->limitRightMovementAmount) + " right of " +
                                     (rotate ? "yaw 0" : "its start") + ")");
        part->TakePreMoveSnapShot();
        if (rotate) part->SetYaw(position);
        else part->SetRailOffset(position);
        part->ApplySnap(false, false);
        // The snap runs on real time; the reply comes once the level has been told of the move.
        const int snapFrames = FramesLasting(part->snapDuration) + 2;
        // A snapDuration of 0.1 s takes 6 frames, so with the 2 extra ones 8 are run.
        for (int i = 0; i < snapFrames; ++i) frame();
        // Read back after the snap, so it can differ from the value asked for.
        reply["value"] = part->GetPartPositionValue();
        addClock();
    } else if (name == "solution") {
        const std::optional<GameStateView> game = ReadGameState(engine_.scene());
        if (!game || !game->level) args.Fail("no level is being played");
        const auto& parts = game->level->levelParts;
        std::vector<SolutionMove> moves;
        try {
            moves = LevelSolution(*game->level);
        } catch (const std::runtime_error& e) {
            args.Fail(e.what());
        }
        json reported = json::array();
        const LevelController& level = *game->level;
        for (const SolutionMove& move : moves) {
            // A level of several sequences is solved one sequence at a time.
            if (level.multiSequenceEnabled && move.part->sequenceNumber != level.currentSequence) continue;
            const std::string& partName = move.part->gameObject().name();
            const auto found =
                std::find_if(parts.begin(), parts.end(), [&](const auto& p) { return p.get() == move.part; });
            // set-part reaches only the level's own parts.
            if (found == parts.end()) args.Fail("the solution moves " + Quoted(partName) + ", not one of the level's parts");
            // The index counts within levelParts, the same numbering set-part takes, so a script
            // can pass it straight on.
            reported.push_back({{"index", found - parts.begin()}, {"name", partName}, {"value", move.value}});
        }
        reply["parts"] = std::move(reported);
    } else if (name == "screenshot") {
        if (!screenshot_) args.Fail("needs --window");
        const std::string path = args.String("path");
        try {
            // A file error has to become a failed command, because Handle catches nothing but
            // CommandError and would otherwise write no reply.
            screenshot_(path);
        } catch (const std::exception& e) {
            args.Fail(e.what());
        }
        reply["path"] = path;
    } else if (name == "quit") {
        // Just a mark: Handle still writes this command's reply before it returns false.
        quit_ = true;
    } else {
        throw CommandError{"unknown command " + Quoted(name)};
    }
    return Dump(reply);
}

}  // namespace ballroute
