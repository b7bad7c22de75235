// The root of one obstacle set of the end-sequence chute: a resource under "obstacle-sets/" whose
// direct children are moving parts, groups of parts, and containers whose own children are.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace ballroute {

class LevelController;

class EndSequenceObstacleSetController final : public platform::Component {
public:
    // Run-time state, not content: the level that initialised the set.
    platform::Ref<LevelController> level;
    bool isInitialized = false;

    template <class V>
    void fields(V& v) {
        v("isInitialized", isInitialized);
    }

    // Initialises every part and group of the set, in child order.
    void InitObstacleSet(LevelController& owner);

private:
    void InitChild(platform::GameObject& child, LevelController& owner);
};

}  // namespace ballroute
