// The bucket's trigger volume in the end-sequence chute: a ball that enters is caught.
#pragma once

#include "platform/core/component.h"
#include "platform/core/interface_ref.h"

namespace ballroute {

class MiniGameHost;

class EndSequenceCaptureController final : public platform::Component {
public:
    template <class V>
    void fields(V&) {}

    void Awake() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    platform::InterfaceRef<MiniGameHost> gameManager;
};

}  // namespace ballroute
