// BallInHole and Teleport come in bursts and are thinned out on scene time; ordinary haptics
// share one limit on real time.
#include "flow/sound_and_haptics.h"

#include <cstddef>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/haptics/haptics.h"

namespace ballroute {
namespace {

// Lets a request through when its next allowed time has come, and moves that time on.
bool PassesRateLimit(float now, float& nextTime, float minimumInterval) {
    if (now < nextTime) return false;
    nextTime = now + minimumInterval;
    return true;
}

}  // namespace

void SoundAndHaptics::PlaySound(SoundType soundType) {
    if (!enableAudio) return;
    const auto index = static_cast<std::size_t>(soundType);
    if (index >= kSoundSources.size()) return;
    const auto sceneTime = static_cast<float>(engine().clock().timeSinceLevelLoad());
    if (soundType == SoundType::BallInHole &&
        !PassesRateLimit(sceneTime, nextBallInHoleSoundTime, ballInHoleSoundMinimumFrequency))
        return;
    if (soundType == SoundType::Teleport &&
        !PassesRateLimit(sceneTime, nextTeleporterSoundTime, teleporterSoundMinimumFrequency))
        return;
    if (platform::AudioSource* source = (this->*kSoundSources[index].second).get()) source->PlayOneShot();
    soundPlayed.Invoke(soundType);
}

void SoundAndHaptics::DoHaptic(platform::HapticKind type) {
    if (!enableHaptic) return;
    const auto now = static_cast<float>(engine().clock().realtimeSinceStartup());
    if (!PassesRateLimit(now, nextHapticTime, minTimeBetweenHaptics)) return;
    engine().system<platform::Haptics>().Play(type);
}

void SoundAndHaptics::DoHapticForce(platform::HapticKind type) {
    if (enableHaptic) engine().system<platform::Haptics>().Play(type);
}

}  // namespace ballroute
