// What the multiplier dial tells the game: the segment the hand has entered, with a haptic tick.
// The game manager implements it.
#pragma once

#include "endsequence/mini_game_controller.h"
#include "platform/haptics/haptic_kind.h"

namespace ballroute {

class MiniGameHost {
public:
    virtual void OnMiniGameSegmentChanged(const MiniGameController::Segment& segment) = 0;
    virtual void DoHaptic(platform::HapticKind type) = 0;

protected:
    ~MiniGameHost() = default;
};

}  // namespace ballroute
