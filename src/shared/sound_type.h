// The game's 23 sounds. Each plays the clip of its own audio source on the game manager; the
// sources are declared in this order.
#pragma once

#include <array>

#include "platform/resources/enum_names.h"

namespace ballroute {

// Identifies each sound by a number and pairs it with the text name used for it. The values run
// from 0 to 22 without gaps, in the order of the audio sources, so inserting or reordering an
// entry changes which clip a sound plays unless the sources move with it.
enum class SoundType {
    BallShoot = 0,
    BallInHole = 1,
    BallsScaleUp = 2,
    GemHit = 3,
    GemExplode = 4,
    BombHit = 5,
    BallBlockerHit = 6,
    BallAdded = 7,
    Teleport = 8,
    PartMoveStart = 9,
    PartMoveEnd = 10,
    CoinsDisplayed = 11,
    CoinCollected = 12,
    LevelWon = 13,
    LevelLost = 14,
    Spinner = 15,
    GoButtonPressed = 16,
    UiButtonPressed = 17,
    X5Won = 18,
    X4Won = 19,
    X3Won = 20,
    X2Won = 21,
    WaypointHit = 22,
};

// One more than the last value, WaypointHit = 22; it is written by hand and must grow with the
// enum.
inline constexpr int kSoundTypeCount = 23;

// The unnamed parameter only selects the overload by its type; its value is not used.
constexpr auto EnumNames(SoundType) {
    using N = platform::EnumName<SoundType>;
    // The array takes its length from this list, so a forgotten entry still compiles. Add a name
    // here with every new sound.
    return std::array{
        N{SoundType::BallShoot, "BallShoot"},           N{SoundType::BallInHole, "BallInHole"},
        N{SoundType::BallsScaleUp, "BallsScaleUp"},     N{SoundType::GemHit, "GemHit"},
        N{SoundType::GemExplode, "GemExplode"},         N{SoundType::BombHit, "BombHit"},
        N{SoundType::BallBlockerHit, "BallBlockerHit"}, N{SoundType::BallAdded, "BallAdded"},
        N{SoundType::Teleport, "Teleport"},             N{SoundType::PartMoveStart, "PartMoveStart"},
        N{SoundType::PartMoveEnd, "PartMoveEnd"},       N{SoundType::CoinsDisplayed, "CoinsDisplayed"},
        N{SoundType::CoinCollected, "CoinCollected"},   N{SoundType::LevelWon, "LevelWon"},
        N{SoundType::LevelLost, "LevelLost"},           N{SoundType::Spinner, "Spinner"},
        N{SoundType::GoButtonPressed, "GoButtonPressed"}, N{SoundType::UiButtonPressed, "UiButtonPressed"},
        N{SoundType::X5Won, "X5Won"},                   N{SoundType::X4Won, "X4Won"},
        N{SoundType::X3Won, "X3Won"},                   N{SoundType::X2Won, "X2Won"},
        N{SoundType::WaypointHit, "WaypointHit"},
    };
}

}  // namespace ballroute
