/*
 * Renders a list of tones into one mono clip. Synthesise sizes the buffer by the tone that ends
 * last, then adds each tone into it sample by sample: pitch, oscillator, filter for noise,
 * envelope. Overlapping tones sum, so the peak is checked only once all are mixed.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace platform {

namespace {

float Oscillator(Wave wave, float phase, std::uint32_t& noise) {
    const float turn = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0f * std::numbers::pi_v<float> * turn);
        case Wave::Triangle:
            // Starts at the top: turn 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
            return 4.0f * std::abs(turn - 0.5f) - 1.0f;
        case Wave::Square:
            return turn < 0.5f ? 1.0f : -1.0f;
        case Wave::Noise:
            noise = noise * 1664525u + 1013904223u;  // a fixed generator: the same sound every run
            // The upper 24 bits divided by 2^23 span 0 to just under 2, so the result lies in [-1,
            // 1).
            return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    return 0.0f;
}

}  // namespace

AudioClip Synthesise(std::string name, std::span<const Tone> tones, int sampleRate) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = sampleRate;
    float length = 0.0f;
    for (const Tone& t : tones) length = std::max(length, t.start + t.duration);
    clip.samples.assign(static_cast<std::size_t>(std::ceil(length * static_cast<float>(sampleRate))), 0.0f);

    const float dt = 1.0f / static_cast<float>(sampleRate);
    for (const Tone& tone : tones) {
        const auto first = static_cast<std::size_t>(tone.start * static_cast<float>(sampleRate));
        const auto count = static_cast<std::size_t>(tone.duration * static_cast<float>(sampleRate));
        float phase = 0.0f, filtered = 0.0f;
        // Filter state and seed restart with every tone, so a noise tone does not depend on those
        // before it.
        std::uint32_t noise = 0x9E3779B9u;
        for (std::size_t i = 0; i < count && first + i < clip.samples.size(); ++i) {
            const float t = static_cast<float>(i) * dt;
            const float progress = t / tone.duration;
            // Equal times give equal pitch ratios: 400 to 1600 Hz passes 800 Hz halfway. Both
            // pitches must be above zero.
            float hz = tone.fromHz * std::pow(tone.toHz / tone.fromHz, progress);
            if (tone.vibratoDepth > 0.0f)
                hz *= 1.0f + tone.vibratoDepth * std::sin(2.0f * std::numbers::pi_v<float> * tone.vibratoHz * t);
            float value = Oscillator(tone.wave, phase, noise);
            if (tone.wave == Wave::Noise) {
                // One-pole low-pass with hz as its cut-off; the higher hz is, the closer filtered
                // follows the raw noise.
                const float alpha = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * hz * dt);
                filtered += alpha * (value - filtered);
                value = filtered;
            }
            // Phase is accumulated rather than computed as hz * t, which would jump ahead or back
            // while the pitch changes.
            phase += hz * dt;
            float envelope = tone.attack > 0.0f ? std::min(1.0f, t / tone.attack) : 1.0f;
            if (tone.decay > 0.0f) envelope *= std::exp(-t / tone.decay);
            const float left = tone.duration - t;
            if (tone.release > 0.0f && left < tone.release) envelope *= left / tone.release;
            clip.samples[first + i] += tone.gain * envelope * value;
        }
    }
    float peak = 0.0f;
    for (float s : clip.samples) peak = std::max(peak, std::abs(s));
    // Scaling the whole clip keeps the balance between tones: a peak of 1.8 halves every sample.
    // Clips at or below 0.9 keep their level.
    if (peak > 0.9f)
        for (float& s : clip.samples) s *= 0.9f / peak;
    return clip;
}

}  // namespace platform
