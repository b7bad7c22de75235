/*
 * Tests the review controller on a bare engine against three hosts: the desktop store, no store at
 * all, and a scripted store that keeps its callbacks until a test calls them. A request travels
 * from the controller to the store, the answer comes back through a callback, and a successful
 * answer leads to the launch. Both fixtures add the store to the engine before they create the
 * controller. The desktop tests read the order of calls from the service log; the scripted ones
 * look at what the store has recorded.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/desktop_review_service.h"
#include "platform/services/review_service.h"
#include "platform/services/service_log.h"
#include "services/android_in_app_review_controller.h"

namespace ballroute {
namespace {

using platform::ReviewService;

// Our desktop store: each step answers on the next frame.
class ReviewOnDesktopTest : public ::testing::Test {
protected:
    ReviewOnDesktopTest() {
        engine.AddSystem(std::make_unique<platform::ServiceLog>());
        // Calls are kept in the order they happen, so comparing the whole vector checks the
        // sequence and not just the number of calls.
        engine.system<platform::ServiceLog>().called.Subscribe(
            [this](const platform::ServiceCall& c) { calls.push_back(std::string(c.call)); });
        store = &engine.AddSystem(std::make_unique<platform::DesktopReviewService>(engine));
        controller = &engine.scene().CreateGameObject("androidReviewer").AddComponent<AndroidInAppReviewController>();
    }

    platform::Engine engine;
    platform::DesktopReviewService* store = nullptr;
    AndroidInAppReviewController* controller = nullptr;
    std::vector<std::string> calls;
};

TEST_F(ReviewOnDesktopTest, RequestReturnsAtOnceAndLaunchesWhenTheStoreAnswers) {
    controller->RequestReview();
    EXPECT_EQ(calls, (std::vector<std::string>{"request"}));
    engine.RunFixedFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"request", "launch"}));
    // Five more frames give the launch's own answer time to arrive; the count of two shows that it
    // starts nothing further.
    engine.RunFixedFrames(5);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ReviewOnDesktopTest, EachRequestRunsAFlowOfItsOwn) {
    controller->RequestReview();
    controller->RequestReview();
    engine.RunFixedFrames(3);
    // Both requests are logged at once, while the launches wait for the answers, hence two
    // requests followed by two launches and not alternating pairs.
    EXPECT_EQ(calls, (std::vector<std::string>{"request", "request", "launch", "launch"}));
}

TEST(ReviewWithoutStoreTest, AHostWithoutAStoreIgnoresTheRequest) {
    platform::Engine engine;
    auto& controller = engine.scene().CreateGameObject("androidReviewer").AddComponent<AndroidInAppReviewController>();
    EXPECT_NO_THROW({
        controller.RequestReview();
        engine.RunFixedFrames(2);
    });
}

// A store that answers when the test says so, and how.
class ScriptedStore final : public platform::EngineSystem, public ReviewService {
public:
    void RequestReviewFlow(RequestDone done) override { requests.push_back(std::move(done)); }
    void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) override {
        // Both vectors grow together, so one index names the same launch in launchedWith and in
        // launches.
        launchedWith.push_back(info);
        launches.push_back(std::move(done));
    }

    std::vector<RequestDone> requests;
    std::vector<ReviewInfo> launchedWith;
    std::vector<LaunchDone> launches;
};

class ReviewWithScriptedStoreTest : public ::testing::Test {
protected:
    ReviewWithScriptedStoreTest() {
        store = &engine.AddSystem(std::make_unique<ScriptedStore>());
        controller = &engine.scene().CreateGameObject("androidReviewer").AddComponent<AndroidInAppReviewController>();
    }

    platform::Engine engine;
    ScriptedStore* store = nullptr;
    AndroidInAppReviewController* controller = nullptr;
};

TEST_F(ReviewWithScriptedStoreTest, LaunchesWithTheTokenOfItsRequestAndIgnoresTheLaunchResult) {
    controller->RequestReview();
    ASSERT_EQ(store->requests.size(), 1u);
    EXPECT_TRUE(store->launches.empty());
    // The stored callback is called directly, so the launch has to happen inside this call: no
    // frame runs before the next check.
    store->requests[0](true, ReviewService::ReviewInfo{true}, "");
    ASSERT_EQ(store->launchedWith.size(), 1u);
    EXPECT_TRUE(store->launchedWith[0].valid);
    store->launches[0](false, "quota used up");
    // A launch reported as failed must not block the controller, so a second request still reaches
    // the store.
    controller->RequestReview();
    EXPECT_EQ(store->requests.size(), 2u);
}

TEST_F(ReviewWithScriptedStoreTest, ARefusedRequestEndsTheFlowWithoutALaunch) {
    controller->RequestReview();
    store->requests[0](false, ReviewService::ReviewInfo{}, "review flow unavailable");
    EXPECT_TRUE(store->launchedWith.empty());
}

TEST_F(ReviewWithScriptedStoreTest, AFlowEndsWithItsController) {
    controller->RequestReview();
    engine.scene().Destroy(controller->gameObject());
    engine.RunFixedFrames(1);
    // The store still holds the callback of a controller destroyed a frame earlier. Answering with
    // success is the strict case, since a refusal would not launch anyway.
    store->requests[0](true, ReviewService::ReviewInfo{true}, "");
    EXPECT_TRUE(store->launchedWith.empty());
}

}  // namespace
}  // namespace ballroute
