/*
 * Keeps handlers in a map by name and runs them on request. Lookups take a string_view without
 * building a string.
 */
#include "platform/canvas/button_handlers.h"

#include <iostream>

namespace platform {

void ButtonHandlers::Register(std::string name, Handler handler) { handlers_[std::move(name)] = std::move(handler); }

void ButtonHandlers::Unregister(std::string_view name) {
    if (auto it = handlers_.find(name); it != handlers_.end()) handlers_.erase(it);
}

bool ButtonHandlers::Invoke(std::string_view name, Button& pressed) {
    const auto it = handlers_.find(name);
    if (it == handlers_.end()) {
        // The insertion succeeds only the first time, which limits the message to one per name; an
        // empty name stays quiet.
        if (!name.empty() && reportedUnknown_.emplace(name).second)
            std::cerr << "button '" << pressed.gameObject().name() << "': no handler named '" << name << "'\n";
        return false;
    }
    // A copy: the handler may replace itself in the registry while it runs.
    const Handler handler = it->second;
    handler(pressed);
    // True means that a handler was called, even if a method handler found no component to act on.
    return true;
}

}  // namespace platform
