// [InterfaceEffects] The button pulse and the badge hop run on real time, so they keep moving
// while the game clock stands still (as it does while the shop is open).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "../platform/render/allocation_count.h"
#include "platform/canvas/rect_transform.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween_scheduler.h"
#include "ui/alert_jumper_controller.h"
#include "ui/button_pulse_controller.h"

namespace ballroute {
namespace {

class InterfaceEffects : public ::testing::Test {
protected:
    InterfaceEffects() {
        engine.AddSystem(std::make_unique<platform::TweenScheduler>());
        engine.clock().SetTimeScale(0.0f);
    }
    // Frames of the fixed clock: a sixtieth of a second of real time each.
    void Seconds(float seconds) { engine.RunFixedFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    platform::Engine engine;
};

TEST_F(InterfaceEffects, APulseLeavesFromAndReturnsToItsOwnRestSizeAndStopsThereAtOnce) {
    for (const float rest : {1.0f, 2.0f}) {
        SCOPED_TRACE(rest);
        platform::GameObject& button = engine.scene().CreateGameObject("button");
        button.transform().SetLocalScale(glm::vec3(rest));
        auto& pulse = button.AddComponent<ButtonPulseController>();
        EXPECT_EQ(pulse.startingScale, rest);
        Seconds(1.0f);
        EXPECT_EQ(button.transform().localScale().x, rest) << "no motion until InitPulse";

        pulse.InitPulse();
        Seconds(0.6f);
        EXPECT_NEAR(button.transform().localScale().x, 1.4f, 0.02f) << "the top of the first swell";
        Seconds(1.2f);
        EXPECT_NEAR(button.transform().localScale().x, 1.4f, 0.02f) << "the top of the second";
        Seconds(0.6f + 0.6f);
        EXPECT_NEAR(button.transform().localScale().x, 1.4f, 0.02f) << "the next cycle, with no pause between";

        Seconds(0.3f);
        pulse.StopPulse();
        EXPECT_EQ(button.transform().localScale(), glm::vec3(rest));
        Seconds(1.0f);
        EXPECT_EQ(button.transform().localScale(), glm::vec3(rest)) << "stopped for good";

        // A restart snaps back to rest and begins with the cycle's pause.
        pulse.delayInterval = 0.5f;
        pulse.InitPulse();
        Seconds(0.3f);
        pulse.InitPulse();
        EXPECT_EQ(button.transform().localScale(), glm::vec3(rest));
        Seconds(0.4f);
        EXPECT_EQ(button.transform().localScale(), glm::vec3(rest)) << "still in the pause";
        pulse.StopPulse();
        pulse.delayInterval = 0.0f;
    }
}

TEST_F(InterfaceEffects, ABadgeHopsOnceEveryThreeSecondsWhileTheClockStandsStill) {
    platform::GameObject& badge = engine.scene().CreateGameObject("badge");
    auto& rect = badge.AddComponent<platform::RectTransform>();
    rect.SetAnchoredPosition({40.0f, 60.0f});
    badge.AddComponent<AlertJumperController>();
    Seconds(1.9f);
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(40.0f, 60.0f)) << "the pause before the hop";
    float highest = 0.0f;
    for (int frame = 0; frame < 66; ++frame) {
        engine.RunFixedFrames(1);
        highest = std::max(highest, rect.anchoredPosition().y - 60.0f);
        EXPECT_EQ(rect.anchoredPosition().x, 40.0f);
    }
    EXPECT_GT(highest, 10.0f);
    EXPECT_LE(highest, 25.0f + 0.01f);
    EXPECT_NEAR(rect.anchoredPosition().y, 60.0f, 0.01f) << "back at rest after the hop";
    Seconds(1.95f);
    EXPECT_NEAR(rect.anchoredPosition().y, 60.0f, 0.01f);
    highest = 0.0f;
    for (int frame = 0; frame < 15; ++frame) {
        engine.RunFixedFrames(1);
        highest = std::max(highest, rect.anchoredPosition().y - 60.0f);
    }
    EXPECT_GT(highest, 10.0f) << "the next hop, three seconds after the first";

    // The badge hops on in play: its later cycles take nothing from the heap.
    const std::size_t before = AllocationCount();
    Seconds(6.0f);
    if (kCountsAllocations) {
        EXPECT_EQ(AllocationCount() - before, 0u);
    }
}

}  // namespace
}  // namespace ballroute
