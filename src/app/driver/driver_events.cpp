#include "app/driver/driver_events.h"

#include <nlohmann/json.hpp>

#include "platform/store/settings_store.h"

namespace ballroute {

using nlohmann::json;

DriverEvents::DriverEvents(platform::Engine& engine) : engine_(engine) {
    if (auto* store = engine.FindSystem<platform::SettingsStore>()) {
        const auto token = store->written.Subscribe([this](std::string_view key, int value) {
            pending_.push_back(json{{"event", "settings"}, {"key", key}, {"value", value}}.dump());
        });
        unsubscribers_.push_back([store, token] { store->written.Unsubscribe(token); });
    }
}

DriverEvents::~DriverEvents() {
    for (auto& unsubscribe : unsubscribers_) unsubscribe();
}

void DriverEvents::Collect() {}

void DriverEvents::Flush(const std::function<void(const std::string&)>& write) {
    Collect();
    for (const std::string& line : pending_) write(line);
    pending_.clear();
}

}  // namespace ballroute
