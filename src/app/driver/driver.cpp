#include "app/driver/driver.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/driver/driver_events.h"
#include "app/driver/driver_scene_query.h"
#include "app/driver/driver_state.h"
#include "flow/game_state_view.h"
#include "level/level_controller.h"
#include "level/movable_part_controller.h"
#include "platform/canvas/button.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/text.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/services/desktop_ad_network.h"

namespace ballroute {
namespace {

using json = nlohmann::ordered_json;

// A command the driver cannot carry out; its message becomes the error reply.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

double NumberField(const json& command, const char* key) {
    const auto it = command.find(key);
    if (it == command.end() || !it->is_number()) throw CommandError(std::string("\"") + key + "\" must be a number");
    return it->get<double>();
}

std::string StringField(const json& command, const char* key) {
    const auto it = command.find(key);
    if (it == command.end() || !it->is_string()) throw CommandError(std::string("\"") + key + "\" must be a string");
    return it->get<std::string>();
}

glm::vec2 PointField(const json& command, const char* key) {
    const auto it = command.find(key);
    if (it == command.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        throw CommandError(std::string("\"") + key + "\" must be [x, y]");
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

json ToJson(glm::vec2 v) { return json::array({v.x, v.y}); }

}  // namespace

struct Driver::Command {
    const json& body;
    std::string name;
};

Driver::Driver(platform::Engine& engine, Writer writer, FrameRunner runFrame, ScreenshotTaker screenshot)
    : engine_(engine),
      writer_(std::move(writer)),
      runFrame_(std::move(runFrame)),
      screenshot_(std::move(screenshot)),
      events_(std::make_unique<DriverEvents>(engine)) {}

Driver::~Driver() = default;

bool Driver::Handle(std::string_view line) {
    std::string reply;
    const json body = json::parse(line, nullptr, false);
    if (body.is_discarded()) {
        reply = json{{"ok", false}, {"error", "malformed command: not a JSON object"}}.dump();
    } else if (!body.is_object() || !body.contains("cmd") || !body["cmd"].is_string()) {
        reply = json{{"ok", false}, {"error", "malformed command: needs a \"cmd\" string"}}.dump();
    } else {
        try {
            reply = Dispatch(Command{body, body["cmd"].get<std::string>()});
        } catch (const CommandError& e) {
            reply = json{{"ok", false}, {"error", e.what()}}.dump();
        }
    }
    events_->Flush(writer_);
    writer_(reply);
    return !quit_;
}

void Driver::Run(std::istream& input) {
    std::string line;
    while (std::getline(input, line))
        if (!Handle(line)) return;
}

std::string Driver::Dispatch(const Command& command) {
    const json& c = command.body;
    json reply{{"ok", true}};
    auto& input = engine_.system<platform::Input>();
    const platform::Screen& screen = platform::Screen::Of(engine_);
    const glm::vec2 screenSize(static_cast<float>(screen.width()), static_cast<float>(screen.height()));

    auto frame = [&] { runFrame_(); };
    auto pointer = [&](platform::InputEventType type, glm::vec2 fraction) {
        platform::InputEvent event;
        event.type = type;
        event.position = fraction * screenSize;
        input.Push(event);
    };
    auto tap = [&](glm::vec2 at) {
        pointer(platform::InputEventType::MouseDown, at);
        frame();
        pointer(platform::InputEventType::MouseUp, at);
        frame();
    };
    auto addClock = [&] {
        reply["frame"] = engine_.clock().frameCount();
        reply["time"] = engine_.clock().realtimeSinceStartup();
    };

    if (command.name == "wait") {
        const double seconds = NumberField(c, "seconds");
        if (seconds < 0.0) throw CommandError("\"seconds\" must not be negative");
        // Half a frame of slack, so that "wait 1" on the fixed clock is exactly 60 frames.
        const double until = engine_.clock().realtimeSinceStartup() + seconds - 0.5 / 60.0;
        while (engine_.clock().realtimeSinceStartup() < until) frame();
        addClock();
    } else if (command.name == "frames") {
        const double n = NumberField(c, "n");
        if (n < 0.0 || n != std::floor(n)) throw CommandError("\"n\" must be a whole number of frames, 0 or more");
        for (int i = 0; i < static_cast<int>(n); ++i) frame();
        addClock();
    } else if (command.name == "pointer") {
        const std::string action = StringField(c, "action");
        const glm::vec2 at(static_cast<float>(NumberField(c, "x")), static_cast<float>(NumberField(c, "y")));
        if (action == "down") pointer(platform::InputEventType::MouseDown, at);
        else if (action == "move") pointer(platform::InputEventType::MouseMotion, at);
        else if (action == "up") pointer(platform::InputEventType::MouseUp, at);
        else throw CommandError("\"action\" must be \"down\", \"move\" or \"up\"");
        frame();
    } else if (command.name == "tap") {
        tap({static_cast<float>(NumberField(c, "x")), static_cast<float>(NumberField(c, "y"))});
    } else if (command.name == "drag") {
        const glm::vec2 from = PointField(c, "from"), to = PointField(c, "to");
        const double seconds = NumberField(c, "seconds");
        if (seconds < 0.0) throw CommandError("\"seconds\" must not be negative");
        const int steps = std::max(1, static_cast<int>(std::lround(seconds * 60.0)));
        pointer(platform::InputEventType::MouseDown, from);
        frame();
        for (int i = 1; i <= steps; ++i) {
            pointer(platform::InputEventType::MouseMotion, from + (to - from) * (static_cast<float>(i) / steps));
            frame();
        }
        pointer(platform::InputEventType::MouseUp, to);
        frame();
    } else if (command.name == "press") {
        const std::string name = StringField(c, "object");
        platform::GameObject* object = FindAnyObject(engine_.scene(), name);
        if (!object) throw CommandError("no object named \"" + name + "\"");
        if (!object->activeInHierarchy()) throw CommandError("\"" + name + "\" is hidden");
        auto* button = object->GetComponent<platform::Button>();
        if (!button) throw CommandError("\"" + name + "\" is not a button");
        const glm::vec2 at = *ScreenPointOf(engine_, *object);
        auto& canvas = engine_.system<platform::CanvasSystem>();
        canvas.Layout();
        if (canvas.ButtonAt(at * screenSize) != button) throw CommandError("\"" + name + "\" is covered");
        tap(at);
    } else if (command.name == "find") {
        const std::string name = StringField(c, "object");
        platform::GameObject* object = FindAnyObject(engine_.scene(), name);
        reply["found"] = object != nullptr;
        if (object) {
            reply["active"] = object->activeInHierarchy();
            if (auto at = ScreenPointOf(engine_, *object)) reply["screen"] = ToJson(*at);
            if (!object->GetComponent<platform::RectTransform>()) {
                const glm::vec3 p = object->transform().position();
                reply["world"] = json::array({p.x, p.y, p.z});
            }
            if (auto* text = object->GetComponent<platform::Text>()) reply["text"] = text->text;
        }
    } else if (command.name == "state") {
        reply.update(StateSnapshot(engine_));
    } else if (command.name == "ads") {
        const std::string mode = StringField(c, "mode");
        const auto parsed = platform::ParseAdMode(mode);
        if (!parsed)
            throw CommandError("\"mode\" must be \"reward\", \"no-reward\", \"unavailable\", \"show-fails\" or "
                               "\"close-then-reward\"");
        engine_.system<platform::DesktopAdNetwork>().SetMode(*parsed);
    } else if (command.name == "set-part") {
        const std::optional<GameStateView> game = ReadGameState(engine_.scene());
        if (!game || !game->level) throw CommandError("no level is being played");
        if (!game->partsMovable) throw CommandError("parts may not be moved now");
        const double index = NumberField(c, "index");
        const auto& parts = game->level->levelParts;
        if (index < 0.0 || index != std::floor(index) || index >= static_cast<double>(parts.size()))
            throw CommandError("\"index\" must name one of the level's " + std::to_string(parts.size()) + " parts");
        MovablePartController* part = parts[static_cast<std::size_t>(index)].get();
        if (!part || !part->gameObject().activeInHierarchy()) throw CommandError("that part is hidden");
        const float value = static_cast<float>(NumberField(c, "value"));
        part->TakePreMoveSnapShot();
        if (part->movableType == MovablePartController::MovableType::Rotate) part->SetYaw(value);
        else part->SetRailOffset(value);
        part->ApplySnap(false, false);
        // The snap runs on real time; the reply comes once the level has been told of the move.
        const int snapFrames = static_cast<int>(std::ceil(part->snapDuration * 60.0f)) + 2;
        for (int i = 0; i < snapFrames; ++i) frame();
        reply["value"] = part->GetPartPositionValue();
        addClock();
    } else if (command.name == "screenshot") {
        if (!screenshot_) throw CommandError("screenshot needs --window");
        const std::string path = StringField(c, "path");
        screenshot_(path);
        reply["path"] = path;
    } else if (command.name == "quit") {
        quit_ = true;
    } else {
        throw CommandError("unknown command \"" + command.name + "\"");
    }
    return reply.dump();
}

}  // namespace ballroute
