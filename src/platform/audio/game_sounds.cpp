#include "platform/audio/game_sounds.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/audio/synth.h"
#include "platform/core/parallel_for.h"

namespace platform {

namespace {

// Equal-tempered pitches of the notes the jingles use.
constexpr float C5 = 523.25f, E5 = 659.26f, G5 = 783.99f, A4 = 440.0f, E4 = 329.63f, C4 = 261.63f;
constexpr float C6 = 1046.5f, E6 = 1318.5f, G6 = 1568.0f, B6 = 1975.5f, C7 = 2093.0f, E7 = 2637.0f, D6 = 1174.7f;

Tone Note(float start, float duration, float hz, Wave wave, float gain, float decay) {
    Tone t;
    t.start = start;
    t.duration = duration;
    t.fromHz = t.toHz = hz;
    t.wave = wave;
    t.gain = gain;
    t.decay = decay;
    return t;
}

Tone Glide(float start, float duration, float fromHz, float toHz, Wave wave, float gain, float decay = 0.0f) {
    Tone t = Note(start, duration, fromHz, wave, gain, decay);
    t.toHz = toHz;
    return t;
}

// A clip to synthesise: its name and tones.
struct Recipe {
    std::string_view name;
    std::vector<Tone> tones;
};

Recipe Make(std::string_view name, std::initializer_list<Tone> tones) { return {name, tones}; }

// Rising notes of a win; more notes and a higher top for a bigger multiplier.
Recipe MultiplierJingle(std::string_view name, int notes) {
    static constexpr float kScale[] = {C5, E5, G5, C6, E6};
    std::vector<Tone> tones;
    for (int i = 0; i < notes; ++i) {
        const bool last = i == notes - 1;
        const float hz = kScale[i];
        tones.push_back(Note(0.09f * static_cast<float>(i), last ? 0.45f : 0.12f, hz, Wave::Triangle, 0.45f,
                             last ? 0.18f : 0.08f));
        tones.push_back(Note(0.09f * static_cast<float>(i), last ? 0.45f : 0.12f, 2.0f * hz, Wave::Sine, 0.15f,
                             last ? 0.12f : 0.05f));
    }
    return {name, std::move(tones)};
}

}  // namespace

std::vector<AudioClip> SynthesiseGameSounds(int rate) {
    using enum Wave;
    std::vector<Recipe> recipes;
    recipes.reserve(kGameSoundNames.size());
    const auto& n = kGameSoundNames;
    // A quick "thwip" with a puff of air.
    recipes.push_back(Make(n[0], {Glide(0, 0.09f, 900, 280, Square, 0.25f, 0.04f), Glide(0, 0.05f, 6000, 2000, Noise, 0.3f, 0.02f)}));
    // A low plop.
    recipes.push_back(Make(n[1], {Glide(0, 0.14f, 320, 110, Sine, 0.7f, 0.06f)}));
    // Swelling up.
    recipes.push_back(Make(n[2], {Glide(0, 0.28f, 260, 880, Triangle, 0.45f), Glide(0, 0.28f, 520, 1760, Sine, 0.15f)}));
    // A bright chime.
    recipes.push_back(Make(n[3], {Note(0, 0.35f, G6, Sine, 0.45f, 0.12f), Note(0, 0.35f, C7 * 1.5f, Sine, 0.15f, 0.06f)}));
    // A sparkling burst.
    recipes.push_back(Make(n[4], {Glide(0, 0.25f, 8000, 1500, Noise, 0.35f, 0.08f), Note(0.0f, 0.2f, C7, Sine, 0.3f, 0.07f),
                                  Note(0.05f, 0.2f, E7, Sine, 0.25f, 0.07f), Note(0.1f, 0.3f, G6 * 2.0f, Sine, 0.2f, 0.1f)}));
    // The bomb's thump.
    recipes.push_back(Make(n[5], {Glide(0, 0.45f, 120, 38, Sine, 0.9f, 0.15f), Glide(0, 0.35f, 900, 120, Noise, 0.6f, 0.1f)}));
    // A wooden knock.
    recipes.push_back(Make(n[6], {Note(0, 0.07f, 540, Triangle, 0.55f, 0.02f), Glide(0, 0.03f, 3000, 1000, Noise, 0.3f, 0.01f)}));
    // A bubbly pop upwards.
    recipes.push_back(Make(n[7], {Glide(0, 0.08f, 600, 1100, Sine, 0.6f, 0.04f)}));
    // The whoosh of a portal: filtered noise opening up, with a wobbling tone.
    {
        Tone wobble = Glide(0, 0.3f, 400, 1600, Sine, 0.2f);
        wobble.vibratoHz = 18.0f;
        wobble.vibratoDepth = 0.08f;
        wobble.release = 0.1f;
        Tone air = Glide(0, 0.35f, 250, 5000, Noise, 0.7f);
        air.attack = 0.08f;
        air.release = 0.15f;
        recipes.push_back(Make(n[8], {air, wobble}));
    }
    // Grab and drop of a part: two clicks of different pitch.
    recipes.push_back(Make(n[9], {Note(0, 0.03f, 1250, Square, 0.2f, 0.008f)}));
    recipes.push_back(Make(n[10], {Note(0, 0.04f, 760, Square, 0.2f, 0.01f), Glide(0, 0.06f, 220, 140, Sine, 0.4f, 0.02f)}));
    // Coins spread out: a shimmer of quick notes.
    recipes.push_back(Make(n[11], {Note(0.00f, 0.1f, E6, Triangle, 0.3f, 0.04f), Note(0.04f, 0.1f, G6, Triangle, 0.3f, 0.04f),
                                   Note(0.08f, 0.1f, B6, Triangle, 0.3f, 0.04f), Note(0.12f, 0.2f, E7, Triangle, 0.3f, 0.06f)}));
    // One coin in: the classic two-note ding.
    recipes.push_back(Make(n[12], {Note(0, 0.06f, B6, Square, 0.15f, 0.05f), Note(0.06f, 0.22f, E7, Square, 0.15f, 0.08f)}));
    // The win jingle: an arpeggio up to the octave.
    recipes.push_back(Make(n[13], {Note(0.00f, 0.14f, C5, Triangle, 0.45f, 0.1f), Note(0.12f, 0.14f, E5, Triangle, 0.45f, 0.1f),
                                   Note(0.24f, 0.14f, G5, Triangle, 0.45f, 0.1f), Note(0.36f, 0.5f, C6, Triangle, 0.5f, 0.2f),
                                   Note(0.36f, 0.5f, E6, Sine, 0.2f, 0.15f)}));
    // The loss tone: falling, slow and soft.
    recipes.push_back(Make(n[14], {Note(0.0f, 0.28f, A4, Triangle, 0.45f, 0.2f), Note(0.26f, 0.28f, E4, Triangle, 0.45f, 0.2f),
                                   Glide(0.52f, 0.55f, C4, C4 * 0.94f, Triangle, 0.5f, 0.3f)}));
    // The spinner's tick.
    recipes.push_back(Make(n[15], {Note(0, 0.018f, 2200, Square, 0.18f, 0.005f)}));
    // Go: a punchy rising blip.
    recipes.push_back(Make(n[16], {Glide(0, 0.14f, 500, 1000, Square, 0.22f, 0.07f), Glide(0, 0.14f, 250, 500, Sine, 0.4f, 0.07f)}));
    // An interface tap.
    recipes.push_back(Make(n[17], {Note(0, 0.045f, 1050, Sine, 0.5f, 0.015f)}));
    for (int notes = 5; notes >= 2; --notes) recipes.push_back(MultiplierJingle(n[static_cast<std::size_t>(23 - notes)], notes));
    // A waypoint: a clear bell.
    recipes.push_back(Make(n[22], {Note(0, 0.4f, D6, Sine, 0.45f, 0.14f), Note(0, 0.4f, D6 * 2.0f, Sine, 0.18f, 0.08f),
                                   Note(0, 0.4f, D6 * 3.0f, Sine, 0.08f, 0.05f)}));
    // The clips are independent: synthesised side by side, in their order.
    std::vector<AudioClip> clips(recipes.size());
    ParallelFor(recipes.size(), [&](std::size_t i) { clips[i] = Synthesise(std::string(recipes[i].name), recipes[i].tones, rate); });
    return clips;
}

}  // namespace platform
