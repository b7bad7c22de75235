// A solid obstacle in a level: the first ball that touches it fails the level; later touches of
// this obstacle change nothing.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/interface_ref.h"

namespace ballroute {

class LevelHost;

class ObstacleHitController final : public platform::Component {
public:
    template <class V>
    void fields(V& v) {
        v("hasBeenHit", hasBeenHit);
    }

    void Awake() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

private:
    // Found at creation: run-time, not content.
    platform::InterfaceRef<LevelHost> gameManager;
    bool hasBeenHit = false;
};

}  // namespace ballroute
