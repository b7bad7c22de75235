// The level's boundary: trigger volumes around the playing field, one per child, drawn invisible
// and held by a kinematic body on this object so that every volume reports here. A ball that
// leaves fails the level, unless the parts stood in a solved position at Go: then the ball
// just disappears.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace platform {
class GameObject;
}

namespace ballroute {

class LevelController;

class EscapeTriggerController final : public platform::Component {
public:
    bool levelPartsAreInCompletePosition = false;
    // Hidden at initialisation, shown when Go finds the parts solved.
    std::vector<platform::Ref<platform::GameObject>> itemsToEnableOnCompletion;
    // what the tools hear: every ball that leaves the field
    platform::Event<> ballEscaped;

    template <class V>
    void fields(V& v) {
        v("level", level);
        v("levelPartsAreInCompletePosition", levelPartsAreInCompletePosition);
        v("itemsToEnableOnCompletion", itemsToEnableOnCompletion);
    }

    void InitTriggers(LevelController& owner);
    // Shows the completion items whatever the argument.
    void SetTriggersToCompleteMode(bool isComplete);

    void OnTriggerEnter(platform::Collider& other) override;

private:
    platform::Ref<LevelController> level;
};

}  // namespace ballroute
