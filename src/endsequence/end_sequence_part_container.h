// Marks a child of an obstacle set whose own children are parts and groups of the set too (one
// level deeper only).
#pragma once

#include "platform/core/component.h"

namespace ballroute {

class EndSequencePartContainer final : public platform::Component {
public:
    template <class V>
    void fields(V&) {}
};

}  // namespace ballroute
