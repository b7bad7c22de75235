// Marks the goal that a hole's gravity field may point at; it carries no data and does nothing.
#pragma once

#include "platform/core/component.h"

namespace ballroute {

class GoalController final : public platform::Component {
public:
    template <class V>
    void fields(V&) {}
};

}  // namespace ballroute
