// A solid obstacle in a level: the first ball that touches it fails the level; later touches of
// this obstacle change nothing.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace ballroute {

class GameManager;

class ObstacleHitController final : public platform::Component {
public:
    template <class V>
    void fields(V& v) {
        v("gameManager", gameManager);
        v("hasBeenHit", hasBeenHit);
    }

    void Awake() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

private:
    platform::Ref<GameManager> gameManager;
    bool hasBeenHit = false;
};

}  // namespace ballroute
