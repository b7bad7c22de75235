/*
 * Checks the desktop publisher SDK by calling it and then stepping the fixture's engine. Each test
 * reads the outcome from event lists, counters, the scene or the call record. Initialization is
 * answered only while frames run, whereas level callbacks run before the notifying call returns.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services_fixture.h"

namespace platform::testing {
namespace {

class PublisherSdkTest : public ServicesFixture {
protected:
    PublisherSdkTest() {
        // The error text is appended with no separator, so an exact "loaded ok" also proves the
        // error was empty.
        publisher.loaded.Subscribe([this](bool ok, const std::string& error) {
            events.push_back(std::string("loaded ") + (ok ? "ok" : "failed") + error);
        });
        publisher.ready.Subscribe([this] { events.push_back("ready"); });
    }
    std::vector<std::string> events;
};

TEST_F(PublisherSdkTest, InitializeReportsLoadedThenReadyOnLaterFramesOnly) {
    publisher.Initialize();
    EXPECT_TRUE(events.empty());
    engine.RunFixedFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded ok", "ready"}));
    publisher.Initialize();
    engine.RunFixedFrames(60);
    EXPECT_EQ(events.size(), 2u) << "loaded and ready come once";
}

TEST_F(PublisherSdkTest, ReadyWaitsForTheConfiguredRealTime) {
    publisher.SetSettings({.readyDelaySeconds = 0.5});
    // These frames show that the delay counts from Initialize: counted from engine start, 3 + 29
    // frames (about 0.53 s) would already exceed 0.5 s.
    engine.RunFixedFrames(3);
    // With scaled time stopped, ready can arrive only if the delay follows real time.
    engine.clock().SetTimeScale(0.0f);
    publisher.Initialize();
    engine.RunFixedFrames(29);
    EXPECT_EQ(events, std::vector<std::string>{"loaded ok"});
    EXPECT_FALSE(publisher.isReady());
    engine.RunFixedFrames(1);  // 30 frames of 1/60 s
    EXPECT_EQ(events.back(), "ready");
}

TEST_F(PublisherSdkTest, ContinuationsRunExactlyOnceInsideTheNotification) {
    int completed = 0;
    int failed = 0;
    int chained = 0;
    publisher.LevelCompleted(3, [&] {
        ++completed;
        publisher.LevelFailed(4, [&] { ++chained; }, "level_0004");
    }, "level_0003");
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(chained, 1) << "a continuation's own notification answers at once too";
    publisher.LevelFailed(3, [&] { ++failed; }, "level_0003");
    EXPECT_EQ(failed, 1);
    // Extra frames would expose a callback that was also queued for later.
    engine.RunFixedFrames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(chained, 1);
}

TEST_F(PublisherSdkTest, PrivacyPolicyShowsOneOverlayThatItsCloseButtonRemoves) {
    publisher.OpenPrivacyPolicy();
    // Counted after the first opening, so a second overlay would raise the number.
    const std::size_t objects = engine.scene().objectCount();
    publisher.OpenPrivacyPolicy();
    EXPECT_EQ(engine.scene().objectCount(), objects);
    engine.RunFixedFrames(1);
    ASSERT_TRUE(publisher.isPrivacyPolicyOpen());
    EXPECT_NE(engine.scene().Find(DesktopPublisherSdk::kPrivacyOverlay), nullptr);
    EXPECT_TRUE(Press(DesktopPublisherSdk::kPrivacyCloseButton));
    engine.RunFixedFrames(1);
    EXPECT_FALSE(publisher.isPrivacyPolicyOpen());
    EXPECT_EQ(engine.scene().Find(DesktopPublisherSdk::kPrivacyOverlay), nullptr);
    // The repeated opening is still recorded, although it adds no object.
    EXPECT_EQ(calls, (std::vector<std::string>{"publisher privacyPolicy", "publisher privacyPolicy"}));
}

TEST_F(PublisherSdkTest, ThePrivacyOverlaySurvivesASceneLoad) {
    publisher.OpenPrivacyPolicy();
    engine.scene().UnloadAll();
    engine.RunFixedFrames(1);
    EXPECT_TRUE(publisher.isPrivacyPolicyOpen());
}

}  // namespace
}  // namespace platform::testing
