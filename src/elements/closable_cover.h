// What a shooter asks of the cover over its pipe end: to shut it once the shooter has run dry.
// Pipe-end covers implement it; the turret needs nothing else of them.
#pragma once

#include "platform/core/component.h"

namespace ballroute {

class ClosableCover : public platform::Component {
public:
    virtual void CloseCover() = 0;
};

}  // namespace ballroute
