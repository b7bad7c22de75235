/*
 * Drives the desktop ad network through simulated frames and checks which events it raises, in
 * what order and when. The fixture turns each event into a short text with its time, and the tests
 * compare these records after showing a video, running frames and pressing the buttons of its
 * overlay. A show call raises nothing itself, so a frame has to run before a test looks for events
 * or the overlay. The video lasts one second unless a test changes the settings, which is where
 * the waiting times come from.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/canvas/text.h"

#include "services_fixture.h"

namespace platform::testing {
namespace {

class AdNetworkTest : public ServicesFixture {
protected:
    AdNetworkTest() {
        // Skipping opens at 0.5 s, the video ends at 1.0 s, and a late reward comes 0.5 s after
        // the close.
        ads.SetSettings({.videoSeconds = 1.0f, .skipAfterSeconds = 0.5f, .lateRewardSeconds = 0.5f});
        // Must run before the subscriptions, or the expected lists would have to begin with an
        // availability entry.
        engine.RunFrame(kFrame);  // the first availability report
        ads.rewardedVideoOpened.Subscribe([this] { Note("opened"); });
        ads.rewardedVideoStarted.Subscribe([this] { Note("started"); });
        ads.rewardedVideoEnded.Subscribe([this] { Note("ended"); });
        ads.rewardedVideoRewarded.Subscribe([this](const AdNetwork::Placement& p) { Note("rewarded " + p.placementName); });
        ads.rewardedVideoClosed.Subscribe([this] { Note("closed"); });
        ads.rewardedVideoAvailabilityChanged.Subscribe([this](bool v) { Note(v ? "available" : "unavailable"); });
        // Codes the tests rely on: 1 for no video available, 2 for a show that fails, 3 for a
        // video already running.
        ads.rewardedVideoShowFailed.Subscribe([this](const AdNetwork::Error& e) { Note("failed " + std::to_string(e.code)); });
    }

    // The two lists grow together, so times[i] belongs to events[i]. A test that clears only
    // events loses this and must not match the two by index afterwards.
    void Note(std::string event) {
        events.push_back(event);
        times.push_back(now());
    }
    bool Shown(const char* name) { return engine.scene().Find(name) != nullptr; }

    std::vector<std::string> events;
    std::vector<double> times;
};

struct ModeCase {
    const char* mode;
    std::vector<std::string> events;
};

// The video plays out, the player closes it at the end, then the test waits a second more.
TEST_F(AdNetworkTest, EachModeRaisesItsEventsInOrder) {
    const ModeCase cases[] = {
        {"reward", {"opened", "started", "ended", "rewarded Shop_Money", "closed"}},
        {"no-reward", {"opened", "started", "ended", "closed"}},
        {"close-then-reward", {"opened", "started", "ended", "closed", "rewarded Shop_Money"}},
        {"unavailable", {"failed 1", "unavailable"}},
        {"show-fails", {"failed 2"}},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.mode);
        events.clear();
        ads.SetMode(*ParseAdMode(c.mode));
        // show-fails still reports a video as available; the failure comes only with the show.
        EXPECT_EQ(ads.IsRewardedVideoAvailable(), ads.mode() != AdMode::Unavailable);
        ads.ShowRewardedVideo("Shop_Money");
        EXPECT_TRUE(events.empty()) << "nothing is raised inside the show call";
        RunSeconds(1.5);
        // The two failing modes never open a video, so there is no button to press.
        if (ads.isShowing()) {
            EXPECT_TRUE(Press(DesktopAdNetwork::kCloseButton));
        }
        // Longer than the 0.5 s delay of a reward that follows the close.
        RunSeconds(1.0);
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(Shown(DesktopAdNetwork::kVideoOverlay));
        // After the unavailable mode this switch causes an "available" event. The frame delivers
        // it now, and the next round clears it.
        ads.SetMode(AdMode::Reward);
        RunSeconds(kFrame);
    }
    EXPECT_FALSE(ParseAdMode("rewarded"));
}

TEST_F(AdNetworkTest, TheCountdownRunsOnRealTimeAndEndsOnceOver) {
    engine.clock().SetTimeScale(0.0f);  // the game stops its clock while a video plays
    ads.ShowRewardedVideo("Skip_Level");
    engine.RunFrame(kFrame);
    ASSERT_TRUE(Shown(DesktopAdNetwork::kVideoOverlay));
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "started"}));
    const double openedAt = now();
    RunSeconds(1.0);
    // These are opened, started, ended and rewarded; the assert guards the indexing below.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[2], "ended");
    EXPECT_DOUBLE_EQ(times[2] - openedAt, 1.0);
    EXPECT_TRUE(Shown(DesktopAdNetwork::kVideoOverlay)) << "the end card waits for the close button";
}

TEST_F(AdNetworkTest, SkipAppearsOnlyWhenAllowedAndEndsTheVideo) {
    ads.ShowRewardedVideo("Skip_Level");
    engine.RunFrame(kFrame);
    EXPECT_FALSE(Press(DesktopAdNetwork::kSkipButton));
    RunSeconds(0.5);
    EXPECT_TRUE(Press(DesktopAdNetwork::kSkipButton));
    // A permitted skip counts as watched: it ends the video and grants the reward.
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "started", "ended", "rewarded Skip_Level"}));
    RunSeconds(kFrame);
    EXPECT_FALSE(Press(DesktopAdNetwork::kSkipButton)) << "the end card has no skip";
    EXPECT_TRUE(Press(DesktopAdNetwork::kCloseButton));
    EXPECT_EQ(events.back(), "closed");
}

// A video closed before its reward point was not watched: it closes, and no reward follows in any
// mode, neither at the close nor later.
TEST_F(AdNetworkTest, ClosingBeforeTheRewardPointClosesWithoutAReward) {
    for (const AdMode mode : {AdMode::Reward, AdMode::CloseThenReward, AdMode::NoReward}) {
        SCOPED_TRACE(EnumToName(mode));
        events.clear();
        ads.SetMode(mode);
        ads.ShowRewardedVideo("End_Level_Winnings");
        RunSeconds(0.75);  // skipping is allowed, the countdown still runs
        ASSERT_TRUE(ads.isShowing());
        EXPECT_TRUE(Press(DesktopAdNetwork::kCloseButton));
        EXPECT_FALSE(ads.isShowing());
        // Long enough for a late reward, due after 0.5 s, to show itself if it were still pending.
        RunSeconds(2.0);
        EXPECT_FALSE(Shown(DesktopAdNetwork::kVideoOverlay));
        EXPECT_EQ(events, (std::vector<std::string>{"opened", "started", "closed"}));
    }
}

// The player sees an ad, not the game's reward names; the placement reaches only the service log.
TEST_F(AdNetworkTest, ThePlaceholderNamesNoPlacement) {
    for (const char* placement : {"Skip_Level", "End_Level_Winnings"}) {
        SCOPED_TRACE(placement);
        ads.ShowRewardedVideo(placement);
        engine.RunFrame(kFrame);
        // The first look falls in the countdown, the second after the video has ended.
        for (int look = 0; look < 2; ++look) {
            GameObject* overlay = engine.scene().Find(DesktopAdNetwork::kVideoOverlay);
            ASSERT_NE(overlay, nullptr);
            std::vector<Text*> texts;
            overlay->GetComponentsInChildren<Text>(texts, true);
            ASSERT_FALSE(texts.empty());
            // Both placement names contain an underscore, which ordinary ad text has no use for,
            // so finding one means a name got through.
            for (const Text* text : texts) EXPECT_EQ(text->text.find('_'), std::string::npos) << text->text;
            RunSeconds(1.0);  // and the end card
        }
        EXPECT_TRUE(Press(DesktopAdNetwork::kCloseButton));
        EXPECT_EQ(calls.back(), std::string("ads show ") + placement);
    }
}

TEST_F(AdNetworkTest, FastScriptedVideoEndsAndClosesOnTheFrameAfterTheShow) {
    // Members not named here take their defaults, not the fixture's values. A length of zero puts
    // all five events into one frame.
    ads.SetSettings({.videoSeconds = 0.0f, .closeWhenEnded = true});
    ads.ShowRewardedVideo("Shop_Skin");
    engine.RunFrame(kFrame);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "started", "ended", "rewarded Shop_Skin", "closed"}));
    engine.RunFrame(kFrame);
    EXPECT_FALSE(Shown(DesktopAdNetwork::kVideoOverlay));
}

TEST_F(AdNetworkTest, LateRewardFollowsTheCloseByItsDelay) {
    ads.SetMode(AdMode::CloseThenReward);
    ads.ShowRewardedVideo("Skip_Level");
    RunSeconds(1.5);
    Press(DesktopAdNetwork::kCloseButton);
    const double closedAt = now();
    RunSeconds(1.0);
    ASSERT_EQ(events.back(), "rewarded Skip_Level");
    EXPECT_DOUBLE_EQ(times.back() - closedAt, 0.5);
}

TEST_F(AdNetworkTest, PauseHoldsTheCountdownAndIsRecorded) {
    ads.ShowRewardedVideo("Skip_Level");
    engine.RunFrame(kFrame);
    ads.OnApplicationPause(true);
    RunSeconds(3.0);
    EXPECT_EQ(events.size(), 2u) << "no end while paused";
    ads.OnApplicationPause(false);
    // The whole second is still left, as the three paused seconds did not count; four events mean
    // ended and rewarded have come.
    RunSeconds(1.0);
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(calls, (std::vector<std::string>{"ads show Skip_Level", "ads pause 1", "ads pause 0"}));
}

TEST_F(AdNetworkTest, ASecondShowWhileOneRunsFailsAndLeavesTheFirstAlone) {
    ads.ShowRewardedVideo("Skip_Level");
    engine.RunFrame(kFrame);
    ads.ShowRewardedVideo("Shop_Money");
    engine.RunFrame(kFrame);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "started", "failed 3"}));
    EXPECT_TRUE(ads.isShowing());
}

TEST_F(AdNetworkTest, AvailabilityChangesAreReportedOnceOnTheNextFrame) {
    ads.SetMode(AdMode::Unavailable);
    ads.SetMode(AdMode::NoReward);
    // Three switches between two frames end in Unavailable, and only the difference from the last
    // report counts: one "unavailable", not two.
    ads.SetMode(AdMode::Unavailable);
    EXPECT_TRUE(events.empty());
    RunSeconds(1.0);
    ads.SetMode(AdMode::Reward);
    RunSeconds(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"unavailable", "available"}));
}

}  // namespace
}  // namespace platform::testing
