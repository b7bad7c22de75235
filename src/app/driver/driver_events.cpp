/*
 * Subscribes to the settings store, the haptics, the service log and the game's own events, and
 * turns each event into a line of JSON text. The constructor hooks up whichever of these sources
 * it finds. The listeners and Add append to one list, pending_, so lines from different sources
 * stay in the order they came until Flush hands them out. The listeners capture this, so the
 * destructor has to unsubscribe them.
 */
#include "app/driver/driver_events.h"

#include <nlohmann/json.hpp>

#include "flow/game_state_view.h"
#include "platform/haptics/haptics.h"
#include "platform/services/service_log.h"
#include "platform/store/settings_store.h"

namespace ballroute {
namespace {

using json = nlohmann::ordered_json;

// The switch has no default label, so a compiler that checks switches can point out a kind without
// a name. A value outside the enum ends at "unknown".
const char* HapticName(platform::HapticKind kind) {
    switch (kind) {
        case platform::HapticKind::Selection: return "selection";
        case platform::HapticKind::Success: return "success";
        case platform::HapticKind::Failure: return "failure";
        case platform::HapticKind::LightImpact: return "light";
        case platform::HapticKind::MediumImpact: return "medium";
        case platform::HapticKind::HeavyImpact: return "heavy";
        case platform::HapticKind::SoftImpact: return "soft";
    }
    return "unknown";
}

// The driver's names of service calls: the publisher SDK's as "sdk", the ad network's as "ad".
const char* EventName(std::string_view service) {
    // A service that is neither of these two is reported as "review".
    if (service == "publisher") return "sdk";
    if (service == "ads") return "ad";
    return "review";
}

}  // namespace

template <class Source, class Listener>
void DriverEvents::Listen(Source& event, Listener listener, platform::Handle owner) {
    const auto token = event.Subscribe(std::move(listener));
    // The closure refers to the event itself, so it must not touch it once its holder is gone. An
    // empty handle means that the source is expected to outlive this object; otherwise the handle
    // is checked first.
    unsubscribers_.push_back([&event, token, owner] {
        if (owner == platform::Handle{} || platform::handles::IsAlive(owner)) event.Unsubscribe(token);
    });
}

DriverEvents::DriverEvents(platform::Engine& engine) {
    if (auto* store = engine.FindSystem<platform::SettingsStore>())
        Listen(store->written, [this, store](std::string_view key, int value) {
            // The line is made into text at once, so that the change number is the one at the time
            // of this write and the viewed key need not live on.
            pending_.push_back(
                json{{"event", "settings"}, {"key", key}, {"value", value}, {"change", store->changeNumber()}}.dump());
        });
    if (auto* haptics = engine.FindSystem<platform::Haptics>())
        Listen(haptics->fired, [this](const platform::HapticFired& fired) {
            pending_.push_back(json{{"event", "haptic"}, {"kind", HapticName(fired.kind)}}.dump());
        });
    if (auto* services = engine.FindSystem<platform::ServiceLog>())
        Listen(services->called, [this](const platform::ServiceCall& call) {
            json line{{"event", EventName(call.service)}, {"call", call.call}};
            // Showing an ad reports its name as the placement and leaves out the number; other
            // calls report a number if they have one. A publisher call can carry both a number and
            // a name.
            if (call.service == "ads" && call.call == "show") line["placement"] = call.name;
            else if (call.number) line["number"] = *call.number;
            if (call.service == "publisher" && !call.name.empty()) line["name"] = call.name;
            pending_.push_back(line.dump());
        });
    // Looked up once, here, so the scene must be built before this object for its sounds and ad
    // replies to be reported.
    if (const std::optional<GameEvents> game = FindGameEvents(engine.scene())) {
        Listen(
            game->soundPlayed,
            [this](SoundType type) {
                pending_.push_back(json{{"event", "sound"}, {"type", platform::EnumToName(type)}}.dump());
            },
            game->owner);
        Listen(
            game->rewardVideoReplied,
            [this](bool rewarded) {
                pending_.push_back(json{{"event", "ad"}, {"call", "reply"}, {"rewarded", rewarded}}.dump());
            },
            game->owner);
    }
}

DriverEvents::~DriverEvents() {
    for (auto& unsubscribe : unsubscribers_) unsubscribe();
}

void DriverEvents::Add(std::string line) { pending_.push_back(std::move(line)); }

void DriverEvents::Flush(const std::function<void(const std::string&)>& write) {
    // The write function must not add events: a push_back during this loop could invalidate its
    // iterators.
    for (const std::string& line : pending_) write(line);
    pending_.clear();
}

}  // namespace ballroute
