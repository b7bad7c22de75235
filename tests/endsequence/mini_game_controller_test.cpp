// The multiplier dial of the main scene's win panel, on the fixed clock: seven segments from
// +40 to -40 degrees offering x2, x3, x4, x5, x4, x3, x2; the first level pays 7.
#include "endsequence/mini_game_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../flow/game_fixture.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace ballroute::testing {
namespace {

using Segment = MiniGameController::Segment;

class DialTest : public ::testing::Test {
protected:
    DialTest() : game({FreshDataDir()}), gm(game.gameManager) {
        game.RunUntilReady();
        // As the win panel shows it.
        gm.win.panelComplete->gameObject().SetActive(true);
        gm.win.miniGame->SetActive(true);
        dial = gm.win.miniGame->GetComponent<MiniGameController>();
    }

    // The hand's angle in degrees, in (-180, 180].
    float HandAngle() const {
        const float z = dial->handPivot->localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
    void Frames(int n) { game.engine.RunFixedFrames(n); }

    GameFixture game;
    GameManager& gm;
    MiniGameController* dial = nullptr;
};

TEST(MiniGameSegments, AnAngleBelongsToTheFirstSegmentThatHoldsItBothBoundsIncluded) {
    std::vector<Segment> segments(3);
    segments[0].startAngle = 40.0f;
    segments[0].endAngle = 10.0f;
    segments[1].startAngle = 10.0f;
    segments[1].endAngle = -10.0f;
    segments[2].startAngle = -20.0f;
    segments[2].endAngle = -40.0f;
    struct Case {
        float angle;
        int index;
    };
    for (const Case& c : {Case{40.0f, 0}, Case{10.0f, 0}, Case{9.9f, 1}, Case{-10.0f, 1}, Case{-15.0f, -1},
                          Case{-40.0f, 2}, Case{40.1f, -1}})
        EXPECT_EQ(MiniGameController::SegmentIndexAt(segments, c.angle), c.index) << c.angle << " degrees";
}

// One sweep a second, easing in and out: the hand passes the centre at half a second and is back
// where it started after two.
TEST_F(DialTest, TheHandSweepsBackAndForthAndTheButtonFollowsTheLitSegment) {
    dial->StartMiniGame();
    EXPECT_NEAR(HandAngle(), 40.0f, 1e-3f);
    EXPECT_EQ(dial->activeSegmentIndex, 0);
    for (std::size_t i = 0; i < dial->segments.size(); ++i) {
        const Segment& segment = dial->segments[i];
        EXPECT_EQ(segment.segmentImage->color, i == 0 ? segment.highlightColor : segment.darkColor) << "segment " << i;
    }
    EXPECT_EQ(gm.win.doubleCoinsButtonText->text, "Get 2X!") << "the texts of the load stay until the hand moves on";
    EXPECT_EQ(gm.win.doubleCoinCountText->text, "+14");

    Frames(30);
    EXPECT_NEAR(HandAngle(), 0.0f, 0.5f);
    EXPECT_EQ(dial->activeSegment.multiplier, 5);
    EXPECT_EQ(gm.win.doubleCoinsButtonText->text, "Get X5!");
    EXPECT_EQ(gm.win.doubleCoinCountText->text, "+35");
    Frames(30);
    EXPECT_NEAR(HandAngle(), -40.0f, 0.5f);
    EXPECT_EQ(dial->activeSegmentIndex, 6);
    EXPECT_EQ(gm.win.doubleCoinsButtonText->text, "Get X2!");
    Frames(60);
    EXPECT_NEAR(HandAngle(), 40.0f, 0.5f);
    EXPECT_EQ(dial->activeSegmentIndex, 0);
    Frames(12);
    EXPECT_NEAR(dial->segments[0].segmentImage->color.r, dial->segments[0].highlightColor.r, 1e-4f);
    EXPECT_NEAR(dial->segments[6].segmentImage->color.r, dial->segments[6].darkColor.r, 1e-4f);
}

TEST_F(DialTest, StayingInTheLitSegmentWritesNothingMore) {
    dial->StartMiniGame();
    while (dial->activeSegmentIndex != 1) Frames(1);
    gm.win.doubleCoinsButtonText->text = "unchanged";
    Frames(1);
    EXPECT_EQ(dial->activeSegmentIndex, 1);
    EXPECT_EQ(gm.win.doubleCoinsButtonText->text, "unchanged");
}

TEST_F(DialTest, TheHandStandsStillWhileTheGameClockIsStopped) {
    dial->StartMiniGame();
    Frames(10);
    const float angle = HandAngle();
    game.engine.clock().SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(HandAngle(), angle);
    game.engine.clock().SetTimeScale(1.0f);
    Frames(1);
    EXPECT_LT(HandAngle(), angle);
}

// Stopped, the hand and the chosen segment stay; the chosen segment flashes until the next start.
TEST_F(DialTest, StopKeepsTheChosenSegmentWhichFlashesUntilTheNextStart) {
    dial->StartMiniGame();
    while (dial->activeSegmentIndex != 2) Frames(1);
    dial->StopMiniGame();
    const float angle = HandAngle();
    Frames(20);
    EXPECT_EQ(HandAngle(), angle);
    EXPECT_EQ(dial->activeSegmentIndex, 2);
    const Segment chosen = dial->segments[2];
    platform::Image& image = *chosen.segmentImage;
    EXPECT_EQ(image.color, chosen.highlightColor);

    // Steps of 0.1 s, between the two colours, for as long as nobody stops it.
    dial->PulseActiveSegment();
    int nearDark = 0;
    int nearHighlight = 0;
    for (int frame = 0; frame < 36; ++frame) {
        Frames(1);
        nearDark += glm::length(image.color - chosen.darkColor) < 0.05f;
        nearHighlight += glm::length(image.color - chosen.highlightColor) < 0.05f;
    }
    EXPECT_GE(nearDark, 3);
    EXPECT_GE(nearHighlight, 3);
    EXPECT_EQ(dial->activeSegment.multiplier, chosen.multiplier);

    dial->StartMiniGame();
    EXPECT_EQ(image.color, chosen.darkColor);
    Frames(12);
    EXPECT_EQ(image.color, chosen.darkColor) << "the flashing ended with the start";
}

}  // namespace
}  // namespace ballroute::testing
