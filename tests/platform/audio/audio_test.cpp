/*
 * Checks the path of a play request: Audio looks up the clip, applies master volume, pause and
 * mute, hands the play to a backend, and reports it through the played event. The tests listen at
 * both ends, with a log subscribed to the event and, in one test, a backend that notes what
 * reached it. The event carries the requested volume, the backend gets the scaled one. The last
 * test checks the synthesised game sounds themselves for length, loudness and distinctness.
 */
#include "platform/audio/audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/game_sounds.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/core/game_object.h"

namespace platform {
namespace {

// One reported play, with the clip name held as its own string so that the log does not lean on
// the event's data after the callback returns. The defaulted comparison lets whole logs be
// compared, floats exactly.
struct Recorded {
    std::string clip;
    float volume;
    bool audible;
    friend bool operator==(const Recorded&, const Recorded&) = default;
};

// Remembers what reached the backend, with the level it was given.
class RecordingBackend final : public AudioBackend {
public:
    // Keeps a reference, so the vector must outlive the backend and the Audio that owns it; the
    // test declares the vector first for that reason.
    explicit RecordingBackend(std::vector<std::pair<int, float>>& plays) : plays_(plays) {}
    std::string name() const override { return "recording"; }
    void AddClip(const AudioClip&) override {}
    // Returning true tells Audio that the play started, which is why such plays are logged as
    // audible.
    bool Play(int clip, float volume) override {
        plays_.emplace_back(clip, volume);
        return true;
    }
    void SetPaused(bool) override {}
    int activeVoices() const override { return 0; }

private:
    std::vector<std::pair<int, float>>& plays_;
};

// 441 samples at 44100 per second make a clip of 10 ms.
AudioClip Beep(std::string name) { return {std::move(name), 44100, std::vector<float>(441, 0.1f)}; }

// The subscription holds the log by reference, so nothing may be played on this Audio once the log
// is gone.
std::vector<Recorded>& Record(Audio& audio, std::vector<Recorded>& log) {
    audio.played.Subscribe([&log](const SoundPlay& p) { log.push_back({std::string(p.clip), p.volume, p.audible}); });
    return log;
}

// Without a usable driver the mixer falls back to SDL's dummy driver: plays still start voices,
// overlap, and are reported.
TEST(AudioFallback, BogusDriverFallsBackToDummyAndStillPlays) {
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    // The variable has to be set while the device is opened, and is cleared straight after because
    // it belongs to the whole process and would leak into other tests.
    auto audio = Audio::OpenDefault();
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(audio->backendName(), "sdl_mixer (dummy)");
    std::vector<Recorded> log;
    Record(*audio, log);
    EXPECT_TRUE(audio->Play("level_won"));
    EXPECT_TRUE(audio->Play("level_won", 0.5f));
    EXPECT_EQ(audio->activeVoices(), 2);  // the second play overlaps the first
    EXPECT_EQ(log, (std::vector<Recorded>{{"level_won", 1.0f, true}, {"level_won", 0.5f, true}}));
    // An unknown name makes Play return false and raises no event, so the log stays at two
    // entries.
    EXPECT_FALSE(audio->Play("no_such_clip"));
    EXPECT_EQ(log.size(), 2u);
}

TEST(Audio, SilentBackendStillReportsEveryPlay) {
    Audio audio(std::make_unique<SilentAudioBackend>());
    audio.AddClip(Beep("click"));
    std::vector<Recorded> log;
    Record(audio, log);
    audio.Play("click");
    audio.Play("click");
    EXPECT_EQ(log, (std::vector<Recorded>{{"click", 1.0f, false}, {"click", 1.0f, false}}));
}

TEST(Audio, MasterVolumePauseAndMute) {
    std::vector<std::pair<int, float>> reached;
    Audio audio(std::make_unique<RecordingBackend>(reached));
    const int pop = audio.AddClip(Beep("pop"));
    EXPECT_EQ(audio.AddClip(Beep("pop")), pop);  // names are unique
    std::vector<Recorded> log;
    Record(audio, log);

    // Only the first play reaches the backend, at 0.5 * 0.8 = 0.4. The paused one and the one at
    // master volume zero are held back, yet both are still reported, as not audible and with the
    // requested volume of 1.
    audio.SetVolume(0.5f);
    audio.Play(pop, 0.8f);
    audio.PauseAll();
    audio.Play(pop);
    audio.ResumeAll();
    audio.SetVolume(0.0f);
    audio.Play(pop);
    EXPECT_EQ(reached, (std::vector<std::pair<int, float>>{{pop, 0.4f}}));
    EXPECT_EQ(log, (std::vector<Recorded>{{"pop", 0.8f, true}, {"pop", 1.0f, false}, {"pop", 1.0f, false}}));
}

TEST(Audio, SourcesPlayThroughTheEnginesAudio) {
    Engine engine;
    auto& audio = engine.AddSystem(std::make_unique<Audio>(std::make_unique<SilentAudioBackend>()));
    audio.AddClip(Beep("chime"));
    std::vector<Recorded> log;
    Record(audio, log);
    // The source is given no Audio; it has to find the system through the engine that its object
    // belongs to.
    auto& source = engine.scene().CreateGameObject("asGemHit").AddComponent<AudioSource>();
    source.clip = "chime";
    source.volume = 0.7f;
    source.PlayOneShot();
    source.PlayOneShot();
    EXPECT_EQ(log, (std::vector<Recorded>{{"chime", 0.7f, false}, {"chime", 0.7f, false}}));
}

TEST(GameSounds, TwentyThreeShortDistinctClips) {
    const std::vector<AudioClip> clips = SynthesiseGameSounds();
    // Asserted, not just expected, because the loop uses the same index into both lists. A new
    // sound therefore needs its name at the matching place in kGameSoundNames.
    ASSERT_EQ(clips.size(), kGameSoundNames.size());
    for (std::size_t i = 0; i < clips.size(); ++i) {
        SCOPED_TRACE(clips[i].name);
        EXPECT_EQ(clips[i].name, kGameSoundNames[i]);
        EXPECT_GT(clips[i].duration(), 0.01f);
        EXPECT_LT(clips[i].duration(), 1.5f);
        float peak = 0.0f;
        for (float s : clips[i].samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.05f);
        EXPECT_LE(peak, 0.9f + 1e-6f);
        // Comparing with the earlier clips alone covers each pair once.
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(clips[i].samples, clips[j].samples) << clips[j].name;
    }
}

}  // namespace
}  // namespace platform
