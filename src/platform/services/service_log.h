// What the game asked of its phone services, call by call: the automation driver prints each
// call as an event and tests read them back. Every desktop service records into the one log of
// its engine, so the calls of all three come out in the order they were made.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/event.h"

namespace platform {

struct ServiceCall {
    std::string_view service;   // "publisher", "ads" or "review"
    std::string_view call;      // "levelStarted", "show", "request"...
    std::optional<int> number;  // the level number, or 1/0 for a pause flag
    std::string_view name;      // the level name or the placement; empty where the call has none
};

class ServiceLog final : public EngineSystem {
public:
    void Record(const ServiceCall& call) { called.Invoke(call); }

    // Raised once per call, while the call runs; the views live only as long as the callback.
    Event<const ServiceCall&> called;
};

}  // namespace platform
