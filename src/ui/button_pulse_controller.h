// Makes a button swell and shrink twice, pause, and repeat, on real time, so that it keeps
// pulsing while the game clock stands still (the shop holds it at 0).
#pragma once

#include "platform/core/component.h"
#include "platform/resources/field_range.h"
#include "platform/tween/tween_handle.h"

namespace ballroute {

class ButtonPulseController final : public platform::Component {
public:
    float delayInterval = 0.0f;
    float scaleAmount = 1.4f;
    float scaleDuration = 0.6f;
    // The rest size: the object's own x scale at creation.
    float startingScale = 1.0f;
    platform::SequenceHandle seq;

    template <class V>
    void fields(V& v) {
        v("delayInterval", delayInterval, platform::Range(0.0f, 60.0f));
        v("scaleAmount", scaleAmount, platform::Range(0.0f, 100.0f));
        v("scaleDuration", scaleDuration, platform::Range(0.0f, 60.0f));
    }

    void Awake() override;
    // (Re)starts the pulse from its pause.
    void InitPulse();
    // Stops it and puts the button back at its rest size at once.
    void StopPulse();

private:
    void DoPulseCycle();
};

}  // namespace ballroute
