/*
 * Plays haptic kinds and checks both the events sent to subscribers and the pulses sent to a
 * rumble device. A fake device writes each pulse into a vector owned by the test, where its count
 * and strength can be read. The first pulse goes out within Play itself, while later ones need
 * engine frames, so the timing test adds the haptics to an engine as a system.
 */
#include "platform/haptics/haptics.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace platform {
namespace {

struct Pulse {
    float low, high;
    int ms;
    // Floats are compared exactly, which works because pulses are expected to reach the device
    // with their pattern values unchanged.
    friend bool operator==(const Pulse&, const Pulse&) = default;
};

class FakeRumble final : public RumbleDevice {
public:
    explicit FakeRumble(std::vector<Pulse>& pulses) : pulses_(pulses) {}
    std::string name() const override { return "fake"; }
    // Returning true reports the pulse as played, which the first test expects to see as the
    // rumbled flag.
    bool Rumble(float low, float high, int ms) override {
        pulses_.push_back({low, high, ms});
        return true;
    }

private:
    // Only a reference is held, so Rumble must not be called once the test's vector is gone.
    std::vector<Pulse>& pulses_;
};

// A new kind has to be added here by hand, or the loops below skip it.
constexpr HapticKind kAllKinds[] = {HapticKind::Selection,    HapticKind::Success,     HapticKind::Failure,
                                    HapticKind::LightImpact,  HapticKind::MediumImpact, HapticKind::HeavyImpact,
                                    HapticKind::SoftImpact};

TEST(Haptics, EveryHapticIsReportedWithOrWithoutADevice) {
    Haptics haptics;
    std::vector<HapticFired> reported;
    haptics.fired.Subscribe([&](const HapticFired& f) { reported.push_back(f); });
    for (HapticKind kind : kAllKinds) haptics.Play(kind);
    haptics.Play(HapticKind::Selection);
    // Seven kinds and one repeated Selection make 8: a repeat is reported again, not merged.
    ASSERT_EQ(reported.size(), 8u);
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(reported[i].kind, kAllKinds[i]);
    for (const HapticFired& f : reported) EXPECT_FALSE(f.rumbled);

    std::vector<Pulse> pulses;
    haptics.SetDevice(std::make_unique<FakeRumble>(pulses));
    haptics.Play(HapticKind::HeavyImpact);
    ASSERT_EQ(reported.size(), 9u);
    EXPECT_TRUE(reported.back().rumbled);
    EXPECT_EQ(pulses.size(), 1u);
}

TEST(Haptics, KindsFeelDifferentAndImpactsGrowWithWeight) {
    // Each pattern is flattened to four floats per pulse. The set drops duplicates, so two kinds
    // with equal patterns would leave fewer entries than kinds.
    std::set<std::vector<float>> patterns;
    for (HapticKind kind : kAllKinds) {
        std::vector<float> signature;
        for (const RumblePulse& p : RumblePattern(kind))
            signature.insert(signature.end(), {p.delay, p.low, p.high, static_cast<float>(p.milliseconds)});
        patterns.insert(signature);
    }
    EXPECT_EQ(patterns.size(), std::size(kAllKinds));
    // Compares the first pulse only, by the sum of both motors, so a pattern must not be empty.
    const auto strength = [](HapticKind k) { return RumblePattern(k)[0].low + RumblePattern(k)[0].high; };
    EXPECT_LT(strength(HapticKind::LightImpact), strength(HapticKind::MediumImpact));
    EXPECT_LT(strength(HapticKind::MediumImpact), strength(HapticKind::HeavyImpact));
}

TEST(Haptics, LaterPulsesOfAPatternFollowOnRealTime) {
    Engine engine;
    std::vector<Pulse> pulses;
    auto& haptics = engine.AddSystem(std::make_unique<Haptics>(std::make_unique<FakeRumble>(pulses)));
    engine.RunFixedFrames(1);
    engine.clock().SetTimeScale(0.0f);  // a paused game still vibrates on time
    haptics.Play(HapticKind::Failure);
    ASSERT_EQ(pulses.size(), 1u);
    engine.RunFixedFrames(5);  // 83 ms
    EXPECT_EQ(pulses.size(), 1u);
    engine.RunFixedFrames(1);  // 100 ms: the second tap is due at 90
    EXPECT_EQ(pulses.size(), 2u);
    // Twelve frames after Play make 200 ms, by when the third pulse must have gone out.
    engine.RunFixedFrames(6);
    ASSERT_EQ(pulses.size(), 3u);
    const RumblePulse last = RumblePattern(HapticKind::Failure).back();
    EXPECT_EQ(pulses.back(), (Pulse{last.low, last.high, last.milliseconds}));
}

TEST(Haptics, HeadlessDefaultOpensWithoutADevice) {
    auto haptics = Haptics::OpenDefault();
    int reported = 0;
    haptics->fired.Subscribe([&](const HapticFired&) { ++reported; });
    haptics->Play(HapticKind::Success);
    EXPECT_EQ(reported, 1);
}

}  // namespace
}  // namespace platform
