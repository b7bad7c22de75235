/*
 * Checks that each rewarded video shown through the ad controller ends in exactly one reply to the
 * game manager, whichever order the network sends close and reward in. A test sets the network's
 * mode, shows a video, runs quarter-second frames and then compares the developer log, which the
 * fixture reads piece by piece as new lines appear. Replies are recognised by the log line that
 * announces them. Further tests cover the single surviving controller across scene loads,
 * simulated mode, availability and pause. The controller's static flag outlives each engine, so
 * the fixture resets it first.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/game_manager.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/text.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/services/desktop_ad_network.h"
#include "platform/services/desktop_services.h"
#include "platform/store/settings_store.h"
#include "platform/tween/tween_scheduler.h"
#include "services/iron_source_controller.h"

namespace ballroute {
namespace {

using platform::AdMode;
using platform::DesktopAdNetwork;

// A scene with a game manager that keeps its developer log (it adds a line for every reply it
// gets), the controller on "IronSource" and our ad network; the publisher never becomes ready, so no level loads. The game clock is
// stopped, as the game stops it while a video plays. Frames are a quarter of a second long, so
// that "more than 1 s after" never depends on rounding.
class IronSourceControllerTest : public ::testing::Test {
protected:
    // A quarter is exact in binary, so four frames add up to exactly 1.0; a length such as 0.1
    // would drift.
    static constexpr double kFrame = 0.25;

    IronSourceControllerTest() {
        // The flag is static and keeps its value from the previous test. Left set, it would make
        // this test's controller take itself for a second copy and destroy itself.
        IronSourceController::created = false;
        engine.AddSystem(std::make_unique<platform::Input>());
        engine.AddSystem(std::make_unique<platform::CanvasSystem>());
        engine.AddSystem(std::make_unique<platform::SettingsStore>());
        engine.AddSystem(std::make_unique<platform::TweenScheduler>());
        platform::DesktopServicesSettings services;
        services.publisher.readyDelaySeconds = 1e9;
        // The video lasts four frames, so the 1.5 s that the tests run after a show go past its
        // end and leave it waiting to be closed.
        services.ads.videoSeconds = 1.0f;
        platform::InstallDesktopServices(engine, services);
        ads = &engine.system<DesktopAdNetwork>();
        engine.system<platform::ServiceLog>().called.Subscribe([this](const platform::ServiceCall& c) {
            // The log carries the calls of the other services too; only those of the ad network
            // are kept.
            if (c.service == "ads") adCalls.push_back(std::string(c.call));
        });
        MakeGameManager();
        controller = &MakeController();
        engine.clock().SetTimeScale(0.0f);
        engine.RunFrame(kFrame);
        lines.clear();
    }

    // Also called again after a scene load, when the old text is gone: debugText then points at
    // the new log, and readFrom goes back to 0 because an offset into the old text would skip
    // lines of the new one.
    void MakeGameManager() {
        platform::GameObject& log = engine.scene().CreateGameObject("DebugText");
        debugText = &log.AddComponent<platform::Text>();
        GameManager& manager = engine.scene().CreateGameObject("GameManager").AddComponent<GameManager>();
        manager.developerLog.enableDebugText = true;
        manager.developerLog.debugText = debugText;
        readFrom = 0;
    }
    IronSourceController& MakeController() {
        return engine.scene().CreateGameObject("IronSource").AddComponent<IronSourceController>();
    }

    // Runs one frame and returns the developer log lines it added, without their time stamps.
    std::vector<std::string> Frame() {
        engine.RunFrame(kFrame);
        return Take();
    }
    // Returns the lines added since the last call and also appends them to lines, so a test can
    // check one frame or the whole history. Nothing is returned twice, because readFrom moves past
    // each line read.
    std::vector<std::string> Take() {
        std::vector<std::string> added;
        const std::string& text = debugText->text;
        // Only lines closed by a newline are taken; readFrom stays at the start of an unfinished
        // one, which the next call picks up whole.
        for (std::size_t end; (end = text.find('\n', readFrom)) != std::string::npos; readFrom = end + 1) {
            const std::string line = text.substr(readFrom, end - readFrom);
            // The first " - " ends the time stamp, so a dash later in the message survives. Each
            // log line is expected to carry this separator.
            added.push_back(line.substr(line.find(" - ") + 3));
        }
        lines.insert(lines.end(), added.begin(), added.end());
        return added;
    }
    // Runs whole frames and collects their lines: 1.5 s gives six frames, starting at t = 0, 0.25
    // and so on up to 1.25.
    void RunSeconds(double seconds) {
        for (double t = 0.0; t < seconds; t += kFrame) Frame();
    }
    double now() { return engine.clock().realtimeSinceStartup(); }
    void PressClose() {
        // The closing events are logged within this call, so they are collected without a frame
        // and the time of the close stays the current time.
        ads->CloseVideo();
        Take();
    }

    // Every reply to the game manager is announced by the line just before it.
    static std::optional<bool> ReplyOf(const std::string& line) {
        const std::string timer = "gameManager.RewardVideoFinalResponseEvent() called from update timer... value: ";
        if (line == "rvAdRewardedTime != 0, calling RewardVideoFinalResponseEvent...") return true;
        // A late reward is announced with a small "true" and a timeout with a capital "False", so
        // the comparison has to respect the spelling.
        if (line == timer + "true" || line == timer + "True") return true;
        if (line == timer + "False") return false;
        if (line == "no close will follow, calling RewardVideoFinalResponseEvent... value: False") return false;
        // Other lines announce no reply. The line the game manager writes on receiving one is
        // among them, otherwise each reply would count twice.
        return std::nullopt;
    }
    int Replies(bool value) const {
        int count = 0;
        // An empty optional equals neither true nor false, so lines that announce no reply add
        // nothing to either count.
        for (const std::string& line : lines) count += ReplyOf(line) == value;
        return count;
    }

    platform::Engine engine;
    DesktopAdNetwork* ads = nullptr;
    IronSourceController* controller = nullptr;
    platform::Text* debugText = nullptr;
    std::size_t readFrom = 0;
    std::vector<std::string> lines;
    std::vector<std::string> adCalls;
};

TEST_F(IronSourceControllerTest, RewardThenCloseRepliesTrueOnceAtTheClose) {
    controller->showRewardedVideo("Skip_Level");
    RunSeconds(1.5);
    PressClose();
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "showRewardedVideo called...",
                         "RewardedVideoAdOpenedEvent fired...",
                         "RewardedVideoAdStartedEvent fired...",
                         "RewardedVideoAdEndedEvent fired...",
                         "RewardedVideoAdRewardedEvent fired... placement: Skip_Level",
                         "RewardedVideoAdClosedEvent fired...",
                         "rvAdRewardedTime != 0, calling RewardVideoFinalResponseEvent...",
                         "RewardVideoFinalResponseEvent called... rewardGiven: True, rewardedVideoType: skip",
                     }));
    // Three seconds exceed the one-second wait for a late reward, so a timer left running after
    // the reply would show up here as a second one.
    RunSeconds(3.0);
    EXPECT_EQ(Replies(true), 1);
    EXPECT_EQ(Replies(false), 0);
    EXPECT_FALSE(controller->enableRvTimedResponse);
}

TEST_F(IronSourceControllerTest, CloseThenLateRewardRepliesTrueOnTheFrameOfTheReward) {
    ads->SetMode(AdMode::CloseThenReward);
    controller->showRewardedVideo("Shop_Skin");
    RunSeconds(1.5);
    PressClose();
    EXPECT_EQ(lines.back(), "rvAdRewardedTime = 0, enabling enableRvTimedResponse...");
    EXPECT_TRUE(controller->enableRvTimedResponse);
    // The reward arrives on the second frame after the close, half a second in and well before the
    // timeout. The first frame must therefore stay silent.
    EXPECT_EQ(Frame(), std::vector<std::string>{});
    EXPECT_EQ(Frame(), (std::vector<std::string>{
                           "RewardedVideoAdRewardedEvent fired... placement: Shop_Skin",
                           "gameManager.RewardVideoFinalResponseEvent() called from update timer... value: true",
                           "RewardVideoFinalResponseEvent called... rewardGiven: True, rewardedVideoType: skip",
                       }));
    RunSeconds(2.0);
    EXPECT_EQ(Replies(true), 1);
    EXPECT_EQ(Replies(false), 0);
}

TEST_F(IronSourceControllerTest, CloseWithoutRewardRepliesFalseOnceMoreThanOneSecondLater) {
    ads->SetMode(AdMode::NoReward);
    controller->showRewardedVideo("Shop_Money");
    RunSeconds(1.5);
    PressClose();
    // Frames ending 0.25, 0.5, 0.75 and 1.0 s after the close must all be silent, the last because
    // the wait has to be longer than one second. The fifth frame, at 1.25 s, brings the reply.
    const double closedAt = now();
    while (now() - closedAt < 1.0) EXPECT_EQ(Frame(), std::vector<std::string>{}) << now() - closedAt;
    EXPECT_EQ(Frame(), (std::vector<std::string>{
                           "gameManager.RewardVideoFinalResponseEvent() called from update timer... value: False",
                           "RewardVideoFinalResponseEvent called... rewardGiven: False, rewardedVideoType: skip",
                       }));
    RunSeconds(2.0);
    EXPECT_EQ(Replies(false), 1);
    EXPECT_EQ(Replies(true), 0);
}

TEST_F(IronSourceControllerTest, ShowFailureRepliesNotRewardedOnceAtOnce) {
    ads->SetMode(AdMode::ShowFails);
    controller->showRewardedVideo("Skip_Level");
    Frame();
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "showRewardedVideo called...",
                         "RewardedVideoAdShowFailedEvent fired... Error code: 2 / Error Description: "
                         "the video failed to play (desktop show-fails mode)",
                         "no close will follow, calling RewardVideoFinalResponseEvent... value: False",
                         "RewardVideoFinalResponseEvent called... rewardGiven: False, rewardedVideoType: skip",
                     }));
    // The failure has already been answered; running past the timeout shows that it did not also
    // arm the timer for a second False.
    RunSeconds(3.0);
    EXPECT_EQ(Replies(false), 1);
    EXPECT_EQ(Replies(true), 0);
}

TEST_F(IronSourceControllerTest, ASecondCopyDestroysItselfAndTheFirstKeepsItsState) {
    ads->SetMode(AdMode::NoReward);
    controller->showRewardedVideo("Skip_Level");
    RunSeconds(1.5);
    PressClose();
    // Remembered to show later that neither the scene load nor the second copy restarts the wait.
    const float closedAt = controller->rvAdClosedTime;

    engine.scene().UnloadAll();  // a scene load: the game manager goes, the controller stays
    engine.RunFrame(kFrame);
    // The new manager comes before the second controller, and from here on the fixture reads the
    // new scene's log.
    MakeGameManager();
    MakeController();
    lines.clear();
    // The change of availability is an event for whoever listens to the network. A copy that had
    // subscribed would log it a second time.
    ads->SetMode(AdMode::Unavailable);
    Frame();

    const auto controllers = engine.scene().FindObjectsOfType<IronSourceController>();
    ASSERT_EQ(controllers.size(), 1u);
    EXPECT_EQ(controllers[0], controller);
    EXPECT_EQ(engine.scene().Find("IronSource")->GetComponent<IronSourceController>(), controller);
    EXPECT_EQ(std::count(adCalls.begin(), adCalls.end(), "trackNetworkState"), 1) << "the copy never started";
    EXPECT_TRUE(controller->enableRvTimedResponse);
    EXPECT_EQ(controller->rvAdClosedTime, closedAt);
    // One frame ran after the unload, one after the mode change and four run here: 1.5 s since the
    // close. The wait that began in the old scene therefore runs out now and is answered once.
    RunSeconds(1.0);
    // The first copy alone hears the network, and it writes to the new scene's game manager.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "RewardedVideoAvailabilityChangedEvent fired... value: False",
                         "gameManager.RewardVideoFinalResponseEvent() called from update timer... value: False",
                         "RewardVideoFinalResponseEvent called... rewardGiven: False, rewardedVideoType: skip",
                     }));
}

TEST_F(IronSourceControllerTest, AControllerInsideASceneTreeOutlivesTheLoadAloneNotWithItsTree) {
    platform::GameObject& sceneRoot = engine.scene().CreateGameObject("Main");
    platform::GameObject& nested = engine.scene().CreateGameObject("IronSource", &sceneRoot.transform());
    // The fixture's own controller has already set the flag. Without this reset the nested
    // controller would count as a copy and destroy itself, and its survival could not be tested.
    IronSourceController::created = false;
    nested.AddComponent<IronSourceController>();
    // These references can still be tested once their objects are destroyed, which a plain C++
    // reference could not.
    platform::Ref<platform::GameObject> rootRef = sceneRoot, nestedRef = nested;

    engine.scene().UnloadAll();
    engine.RunFrame(kFrame);
    // The root goes although its former child stays, so the controller must have left the tree:
    // keeping the whole tree alive would also keep the old scene.
    EXPECT_FALSE(rootRef);
    EXPECT_TRUE(nestedRef);
}

TEST_F(IronSourceControllerTest, AvailabilityIsTheNetworksUnlessSimulated) {
    struct Case {
        bool networkAvailable, simulated, testingAnswer, expected;
    };
    // The network's answer and the testing answer differ in each row, so the result shows which
    // one was used.
    const Case cases[] = {
        {true, false, false, true},
        {false, false, true, false},
        {false, true, true, true},
        {true, true, false, false},
    };
    for (const Case& c : cases) {
        ads->SetMode(c.networkAvailable ? AdMode::Reward : AdMode::Unavailable);
        controller->SetSimulatedMode(c.simulated);
        controller->returnRVsAvailableForTesting = c.testingAnswer;
        EXPECT_EQ(controller->isRewardedVideoAvailable(), c.expected);
        // The log states the network's answer even when the simulated one is returned: the third
        // case returns true but logs False. Only the last line is compared, since changing the
        // mode can add an availability line before it.
        EXPECT_EQ(Take().back(), std::string("isRewardedVideoAvailable called... value: ") +
                                     (c.networkAvailable ? "True" : "False"));
    }
}

TEST_F(IronSourceControllerTest, SimulatedCloseConditionRunsTheClosedHandlerAfterOneSecond) {
    controller->SetSimulatedMode(true);
    controller->testAdClosedCondition = true;
    controller->showRewardedVideo("Skip_Level");
    const double shownAt = now();
    EXPECT_EQ(Take(), std::vector<std::string>{"showRewardedVideo called..."});
    // Three silent frames reach 0.75 s and the fourth, at exactly 1.0 s, runs the closed handler.
    // The wait for a reward starts only then, so the False reply falls within the two seconds run
    // further down.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame(), std::vector<std::string>{});
    EXPECT_EQ(Frame(), (std::vector<std::string>{
                           "RewardedVideoAdClosedEvent fired...",
                           "rvAdRewardedTime = 0, enabling enableRvTimedResponse...",
                       }));
    EXPECT_DOUBLE_EQ(now() - shownAt, 1.0);
    RunSeconds(2.0);
    EXPECT_EQ(Replies(false), 1);
    // The one call comes from the controller's start. Simulated mode must not pass the show on to
    // the network.
    EXPECT_EQ(adCalls, std::vector<std::string>{"trackNetworkState"}) << "the network shows nothing";
}

TEST_F(IronSourceControllerTest, PauseIsLoggedAndForwarded) {
    controller->onApplicationPause(true);
    EXPECT_TRUE(ads->isPaused());
    controller->onApplicationPause(false);
    EXPECT_FALSE(ads->isPaused());
    // No frame runs between the two calls, so both lines come straight from the handler.
    EXPECT_EQ(Take(), (std::vector<std::string>{"onApplicationPause fired... value: True",
                                                "onApplicationPause fired... value: False"}));
}

}  // namespace
}  // namespace ballroute
