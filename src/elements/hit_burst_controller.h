// A pooled burst (the gem and bomb hit effects): each time the pool restarts it, it grows from
// a spark to its full size on real time, then hides until it is handed out again. It runs on its
// own clock rather than a tween: the pool makes it once at start-up, and nothing of it should
// run while it waits.
#pragma once

#include "platform/core/component.h"

namespace ballroute {

class HitBurstController final : public platform::Component {
public:
    float startScale = 0.2f;
    float endScale = 1.5f;
    // Seconds of real time.
    float duration = 0.5f;

    template <class V>
    void fields(V& v) {
        v("startScale", startScale);
        v("endScale", endScale);
        v("duration", duration);
    }

    void OnEnable() override;
    void Update() override;

private:
    float elapsed_ = 0.0f;
};

}  // namespace ballroute
