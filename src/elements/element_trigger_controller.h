// The trigger volume of an element whose volume is an object of its own (a bomb or a gem rides
// its volume on the part of it that follows the surface): hands every entry to the element.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace platform {
class GameObject;
}

namespace ballroute {

class ElementTriggerController final : public platform::Component {
public:
    // The object whose components hear the entries.
    platform::Ref<platform::GameObject> element;

    template <class V>
    void fields(V& v) {
        v("element", element);
    }

    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace ballroute
