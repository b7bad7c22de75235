// What the end sequence tells the game: the multiplier dial's segment changes, and the chute's
// reports (in place, a ball caught or fallen past, a coin earned), with the sounds and haptics
// they ask for. The game manager implements it.
#pragma once

#include <glm/vec3.hpp>

#include "endsequence/mini_game_controller.h"
#include "platform/haptics/haptic_kind.h"
#include "shared/sound_type.h"

namespace ballroute {

class MiniGameHost {
public:
    virtual void OnMiniGameSegmentChanged(const MiniGameController::Segment& segment) = 0;
    // Subject to the player's switches; DoHaptic also to the shared rate limit.
    virtual void PlaySound(SoundType soundType) = 0;
    virtual void DoHaptic(platform::HapticKind type) = 0;
    virtual void DoHapticForce(platform::HapticKind type) = 0;

    // The chute has slid into place: gravity turns along it and the camera looks down it.
    virtual void OnEndSequenceShootInActivePosition() = 0;
    virtual void OnEndSequenceBallCaptured() = 0;
    virtual void OnEndSequenceBallFellThrough() = 0;
    // One coin earned, flying from a world point to the coin counter.
    virtual void OnEndSequenceRewardCoinForBallsCaptured(const glm::vec3& coinStartPosition) = 0;

protected:
    ~MiniGameHost() = default;
};

}  // namespace ballroute
