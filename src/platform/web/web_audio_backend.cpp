/*
 * Plays mono clips through Web Audio, with thin C++ methods over JavaScript functions that share
 * one state object on the page. Open creates that state and must succeed before anything else here
 * runs, as the other calls read it without asking whether it exists. AddClip then fills the
 * buffers, Play starts voices from them by id, and the destructor closes the context. OpenDefault
 * ties this together and falls back to a silent backend when Open gives none.
 */
#include "platform/web/web_audio_backend.h"

#include <emscripten/emscripten.h>

#include <iostream>

#include "platform/audio/audio.h"
#include "platform/audio/game_sounds.h"
#include "platform/audio/silent_audio_backend.h"

namespace {

// The state lives on the page (Module.webAudio): buffers by clip id, the count of voices still
// sounding, and of voices started (the page's tests read it). The context is resumed by the
// first touch, click or key, as browsers demand.
EM_JS(int, web_audio_open, (), {
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context) return 0;
    const audio = { context: new Context(), buffers: [], voices: 0, started: 0, paused: false };
    Module.webAudio = audio;
    const unlock = () => {
        if (!audio.paused && audio.context.state !== 'running') audio.context.resume();
    };
    for (const name of ['touchend', 'mouseup', 'keydown'])
        document.addEventListener(name, unlock, { capture: true, passive: true });
    return 1;
});

EM_JS(void, web_audio_close, (), {
    if (Module.webAudio) Module.webAudio.context.close();
    Module.webAudio = undefined;
});

// The samples pointer is a byte address, and shifting it right by 2 gives an index into 4-byte
// floats: address 4096 is element 1024. The samples are copied, so the caller may free them
// afterwards. An empty clip gets one silent frame, because createBuffer refuses a length of zero.
EM_JS(void, web_audio_add_clip, (int id, const float* samples, int count, int sampleRate), {
    const audio = Module.webAudio;
    const buffer = audio.context.createBuffer(1, Math.max(count, 1), sampleRate);
    buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), 0);
    audio.buffers[id] = buffer;
});

// A buffer source can be started only once, so each play builds a new one. The voice is counted
// before it starts and given back when it ends: with maxVoices at 32, a 33rd overlapping play
// returns 0 and creates nothing.
EM_JS(int, web_audio_play, (int id, float volume, int maxVoices), {
    const audio = Module.webAudio;
    if (audio.paused || audio.context.state !== 'running' || audio.voices >= maxVoices) return 0;
    const source = audio.context.createBufferSource();
    source.buffer = audio.buffers[id];
    const gain = audio.context.createGain();
    gain.gain.value = volume;
    source.connect(gain).connect(audio.context.destination);
    audio.voices++;
    audio.started++;
    source.onended = () => { audio.voices--; };
    source.start();
    return 1;
});

// The flag is kept besides the context's own state so that a touch or key during a pause does not
// make the unlock listener resume the sound. Suspending stops the context's clock, so sounding
// voices hold their place and still count.
EM_JS(void, web_audio_set_paused, (int paused), {
    const audio = Module.webAudio;
    audio.paused = !!paused;
    if (paused) audio.context.suspend();
    else audio.context.resume();
});

EM_JS(int, web_audio_voices, (), { return Module.webAudio.voices; });

}  // namespace

namespace platform {

std::unique_ptr<WebAudioBackend> WebAudioBackend::Open(std::string& reason) {
    if (!web_audio_open()) {
        reason = "this browser has no Web Audio";
        return nullptr;
    }
    return std::unique_ptr<WebAudioBackend>(new WebAudioBackend());
}

WebAudioBackend::~WebAudioBackend() { web_audio_close(); }

void WebAudioBackend::AddClip(const AudioClip& clip) {
    // Clips are numbered in the order they come, which is the buffers' order on the page.
    static_assert(sizeof(float) == 4);
    web_audio_add_clip(clipCount_++, clip.samples.data(), static_cast<int>(clip.samples.size()), clip.sampleRate);
}

// Ids run from 0 to clipCount_ - 1, so after three clips 3 is turned away here, before the page
// looks up a buffer it does not have.
bool WebAudioBackend::Play(int clip, float volume) {
    if (clip < 0 || clip >= clipCount_) return false;
    return web_audio_play(clip, volume, kMaxVoices) != 0;
}

void WebAudioBackend::SetPaused(bool paused) { web_audio_set_paused(paused ? 1 : 0); }

int WebAudioBackend::activeVoices() const { return web_audio_voices(); }

// The browser's default device: Web Audio, else silence.
std::unique_ptr<Audio> Audio::OpenDefault() {
    std::string reason;
    std::unique_ptr<AudioBackend> backend = WebAudioBackend::Open(reason);
    if (!backend) {
        std::cerr << "audio: no device (" << reason << "); playing silently\n";
        backend = std::make_unique<SilentAudioBackend>();
    }
    auto audio = std::make_unique<Audio>(std::move(backend));
    // Both backends get the clips the same way, so the fallback needs no special case.
    audio->AddClips(SynthesiseGameSounds());
    return audio;
}

}  // namespace platform
