// Fades and disables a whole interface subtree at once: alpha multiplies into every graphic
// below, interactable gates its buttons, blocksRaycasts hides it from the pointer hit test.
#pragma once

#include "platform/core/component.h"

namespace platform {

class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;  // start afresh instead of combining with groups above

    template <class V>
    void fields(V& v) {
        v("alpha", alpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
        v("ignoreParentGroups", ignoreParentGroups);
    }
};

}  // namespace platform
