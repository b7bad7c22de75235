#include "platform/audio/mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
// Enough voices for a burst of ball sounds on top of interface clicks.
constexpr int kVoices = 32;

// Initialises SDL audio and opens the mixer; false (with the reason) when either fails.
bool TryOpen(std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kChunkSize) != 0) {
        reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& reason) {
    if (!TryOpen(reason)) {
        const std::string first = reason;
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!TryOpen(reason)) {
            reason = first + "; dummy driver: " + reason;
            return nullptr;
        }
        reason = first;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kVoices);
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::unique_ptr<MixerAudioBackend>(
        new MixerAudioBackend(driver ? driver : "unknown", frequency, format, channels));
}

MixerAudioBackend::MixerAudioBackend(std::string driver, int frequency, unsigned short format, int channels)
    : driver_(std::move(driver)), frequency_(frequency), format_(format), channels_(channels) {}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& chunk : chunks_) Mix_FreeChunk(chunk->chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::AddClip(const AudioClip& clip) {
    auto chunk = std::make_unique<Chunk>();
    SDL_AudioCVT cvt;
    SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.sampleRate, format_, static_cast<Uint8>(channels_), frequency_);
    const int bytes = static_cast<int>(clip.samples.size() * sizeof(float));
    cvt.len = bytes;
    chunk->pcm.resize(static_cast<std::size_t>(std::max(bytes * cvt.len_mult, 1)));
    std::memcpy(chunk->pcm.data(), clip.samples.data(), static_cast<std::size_t>(bytes));
    cvt.buf = chunk->pcm.data();
    if (cvt.needed) SDL_ConvertAudio(&cvt);
    chunk->pcm.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : bytes));
    chunk->chunk = Mix_QuickLoad_RAW(chunk->pcm.data(), static_cast<Uint32>(chunk->pcm.size()));
    chunks_.push_back(std::move(chunk));
}

bool MixerAudioBackend::Play(int clip, float volume) {
    if (paused_ || clip < 0 || clip >= static_cast<int>(chunks_.size())) return false;
    // Pick the voice first so that its volume is right from the first sample; a voice only ever
    // goes from busy to free behind our back, so a free one stays free until we start it.
    for (int channel = 0; channel < kVoices; ++channel) {
        if (Mix_Playing(channel)) continue;
        Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
        return Mix_PlayChannel(channel, chunks_[static_cast<std::size_t>(clip)]->chunk, 0) >= 0;
    }
    return false;
}

void MixerAudioBackend::SetPaused(bool paused) {
    paused_ = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

int MixerAudioBackend::activeVoices() const { return Mix_Playing(-1); }

}  // namespace platform
