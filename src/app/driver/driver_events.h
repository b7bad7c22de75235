// Collects what the game told its services while a command ran (stored writes, haptics,
// publisher SDK, ad and review calls, sounds), as event lines for the driver's output, in the
// order it happened.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace ballroute {

class DriverEvents {
public:
    explicit DriverEvents(platform::Engine& engine);
    ~DriverEvents();
    DriverEvents(const DriverEvents&) = delete;
    DriverEvents& operator=(const DriverEvents&) = delete;

    // An event line from elsewhere in the driver (the game's own reports).
    void Add(std::string line);
    // Writes the pending event lines, oldest first, and forgets them.
    void Flush(const std::function<void(const std::string&)>& write);

private:
    // owner: the object that holds the event, if it can go before the driver does.
    template <class Source, class Listener>
    void Listen(Source& event, Listener listener, platform::Handle owner = {});

    std::vector<std::string> pending_;
    std::vector<std::function<void()>> unsubscribers_;
};

}  // namespace ballroute
