// The entry volume of a portal: hands every ball that enters to its portal.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace ballroute {

class PortalController;

class PortalTriggerController final : public platform::Component {
public:
    platform::Ref<PortalController> parentPortal;

    template <class V>
    void fields(V& v) {
        v("parentPortal", parentPortal);
    }

    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace ballroute
