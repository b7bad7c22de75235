// What a turret tells the element that asked it for cloned balls: how many clones are still to
// come. Ball adders implement it; the turret needs nothing else of them.
#pragma once

#include "platform/core/component.h"

namespace ballroute {

class BallQueueListener : public platform::Component {
public:
    virtual void NotifyQueueSizeChange(int queueSize) = 0;
};

}  // namespace ballroute
