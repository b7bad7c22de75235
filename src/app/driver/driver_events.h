// Collects what the game told its services while a command ran, as event lines for the
// driver's output, in the order it happened.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/event.h"

namespace ballroute {

class DriverEvents {
public:
    explicit DriverEvents(platform::Engine& engine);
    ~DriverEvents();
    DriverEvents(const DriverEvents&) = delete;
    DriverEvents& operator=(const DriverEvents&) = delete;

    // Takes in what the services recorded since the last call (after every frame).
    void Collect();
    // Writes the pending event lines, oldest first, and forgets them.
    void Flush(const std::function<void(const std::string&)>& write);

private:
    platform::Engine& engine_;
    std::vector<std::string> pending_;
    std::vector<std::function<void()>> unsubscribers_;
};

}  // namespace ballroute
