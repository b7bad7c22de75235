// The game's 23 sound effects, synthesised at start-up (no sound files ship with the game).
//
// Clips are named, not numbered: the game maps its own sound list onto these names. They come
// in the order of that list: ball_shoot first, waypoint_hit last.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform {

inline constexpr std::array<std::string_view, 23> kGameSoundNames{
    "ball_shoot",     "ball_in_hole",    "balls_scale_up",    "gem_hit",           "gem_explode",
    "bomb_hit",       "ball_blocker_hit", "ball_added",       "teleport",          "part_move_start",
    "part_move_end",  "coins_displayed", "coin_collected",    "level_won",         "level_lost",
    "spinner",        "go_button_pressed", "ui_button_pressed", "x5_won",          "x4_won",
    "x3_won",         "x2_won",          "waypoint_hit",
};

// One clip per name of kGameSoundNames, in that order.
std::vector<AudioClip> SynthesiseGameSounds(int sampleRate = 44100);

}  // namespace platform
