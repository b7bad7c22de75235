// The trigger volume beyond the end-sequence bucket: a ball that enters has been missed.
#pragma once

#include "platform/core/component.h"
#include "platform/core/interface_ref.h"

namespace ballroute {

class MiniGameHost;

class EndSequenceFallThroughController final : public platform::Component {
public:
    template <class V>
    void fields(V&) {}

    void Awake() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    platform::InterfaceRef<MiniGameHost> gameManager;
};

}  // namespace ballroute
