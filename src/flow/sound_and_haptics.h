// Sounds and haptics, behind the player's switches: each sound plays the clip of its own audio
// source, BallInHole and Teleport are thinned out, and ordinary haptics share one rate limit.
#pragma once

#include <array>
#include <utility>

#include "flow/game_concern.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/haptics/haptic_kind.h"
#include "shared/sound_type.h"

namespace platform {
class AudioSource;
}

namespace ballroute {

// Turns game events into sound and vibration. A sound request passes the audio switch, an index
// check against `kSoundSources` and, for two burst-prone sounds, a time gate; then its source
// plays and `soundPlayed` is raised. Haptics pass their own switch and, unless forced, one gate
// shared by all kinds. The table that picks the source also drives `fields`, so a row's position
// decides what plays and its string decides the field name.
class SoundAndHaptics final : public GameConcern {
public:
    using GameConcern::GameConcern;

    // In seconds. A request that comes too early is dropped, not queued, and does not extend the
    // wait: after a haptic at 2.00, one at 2.03 is lost and one at 2.06 plays, moving the limit to
    // 2.11.
    float minTimeBetweenHaptics = 0.05f;
    platform::Ref<platform::AudioSource> asBallShoot;
    platform::Ref<platform::AudioSource> asBallInHole;
    platform::Ref<platform::AudioSource> asBallsScaleUp;
    platform::Ref<platform::AudioSource> asGemHit;
    platform::Ref<platform::AudioSource> asGemExplode;
    platform::Ref<platform::AudioSource> asBombHit;
    platform::Ref<platform::AudioSource> asBallBlockerHit;
    platform::Ref<platform::AudioSource> asBallAdded;
    platform::Ref<platform::AudioSource> asTeleport;
    platform::Ref<platform::AudioSource> asPartMoveStart;
    platform::Ref<platform::AudioSource> asPartMoveEnd;
    platform::Ref<platform::AudioSource> asCoinsDisplayed;
    platform::Ref<platform::AudioSource> asCoinCollected;
    platform::Ref<platform::AudioSource> asLevelWon;
    platform::Ref<platform::AudioSource> asLevelLost;
    platform::Ref<platform::AudioSource> asSpinner;
    platform::Ref<platform::AudioSource> asGoButtonPressed;
    platform::Ref<platform::AudioSource> asUiButtonPressed;
    platform::Ref<platform::AudioSource> asX5Won;
    platform::Ref<platform::AudioSource> asX4Won;
    platform::Ref<platform::AudioSource> asX3Won;
    platform::Ref<platform::AudioSource> asX2Won;
    platform::Ref<platform::AudioSource> asWaypointHit;
    // An interval in seconds despite its name, so a larger value means fewer sounds.
    float teleporterSoundMinimumFrequency = 0.05f;
    float ballInHoleSoundMinimumFrequency = 0.05f;

    // Run-time state, not content.
    // The player's switches, read from the stored settings at preload.
    bool enableHaptic = true;
    bool enableAudio = true;
    float nextHapticTime = 0.0f;  // real time
    // Kept apart from the BallInHole time so that a burst of one sound does not silence the other.
    float nextTeleporterSoundTime = 0.0f;  // scene time
    float nextBallInHoleSoundTime = 0.0f;  // scene time

    template <class V>
    void fields(V& v) {
        v("minTimeBetweenHaptics", minTimeBetweenHaptics);
        // Each row's member pointer is resolved on this object. A row left out would still compile
        // but leave a null name and pointer to be used here, so the table needs a row for every
        // sound type.
        for (const auto& [name, source] : kSoundSources) v(name, this->*source);
        v("teleporterSoundMinimumFrequency", teleporterSoundMinimumFrequency);
        v("ballInHoleSoundMinimumFrequency", ballInHoleSoundMinimumFrequency);
    }

    // Each sound that plays, for the automation driver.
    platform::Event<SoundType> soundPlayed;

    // A thinned-out or switched-off sound returns before `soundPlayed`, but a sound whose source
    // is empty still raises it.
    void PlaySound(SoundType soundType);
    // The switch is tested before the limit, so a request made while haptics are off does not use
    // up the next slot.
    void DoHaptic(platform::HapticKind type);
    // Skips the rate limit but still obeys the switch. It leaves `nextHapticTime` alone, so an
    // ordinary haptic may follow at once.
    void DoHapticForce(platform::HapticKind type);

private:
    // The 23 audio sources in SoundType order, with their field names.
    static constexpr std::array<std::pair<const char*, platform::Ref<platform::AudioSource> SoundAndHaptics::*>,
                                kSoundTypeCount>
        kSoundSources{{
            {"asBallShoot", &SoundAndHaptics::asBallShoot},
            {"asBallInHole", &SoundAndHaptics::asBallInHole},
            {"asBallsScaleUp", &SoundAndHaptics::asBallsScaleUp},
            {"asGemHit", &SoundAndHaptics::asGemHit},
            {"asGemExplode", &SoundAndHaptics::asGemExplode},
            {"asBombHit", &SoundAndHaptics::asBombHit},
            {"asBallBlockerHit", &SoundAndHaptics::asBallBlockerHit},
            {"asBallAdded", &SoundAndHaptics::asBallAdded},
            {"asTeleport", &SoundAndHaptics::asTeleport},
            {"asPartMoveStart", &SoundAndHaptics::asPartMoveStart},
            {"asPartMoveEnd", &SoundAndHaptics::asPartMoveEnd},
            {"asCoinsDisplayed", &SoundAndHaptics::asCoinsDisplayed},
            {"asCoinCollected", &SoundAndHaptics::asCoinCollected},
            {"asLevelWon", &SoundAndHaptics::asLevelWon},
            {"asLevelLost", &SoundAndHaptics::asLevelLost},
            {"asSpinner", &SoundAndHaptics::asSpinner},
            {"asGoButtonPressed", &SoundAndHaptics::asGoButtonPressed},
            {"asUiButtonPressed", &SoundAndHaptics::asUiButtonPressed},
            {"asX5Won", &SoundAndHaptics::asX5Won},
            {"asX4Won", &SoundAndHaptics::asX4Won},
            {"asX3Won", &SoundAndHaptics::asX3Won},
            {"asX2Won", &SoundAndHaptics::asX2Won},
            {"asWaypointHit", &SoundAndHaptics::asWaypointHit},
        }};
};

}  // namespace ballroute
