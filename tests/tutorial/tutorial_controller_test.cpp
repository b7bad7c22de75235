/*
 * Drives a two-step tutorial level through a real level fixture and checks which step is open,
 * where the hand stands and whether Go is shown. Most tests build a fresh Tutorial, act as the
 * player by calling the game's own handlers, then read flags and screen places. Moves go through
 * Move, which runs the frames the level needs to react, so checks can follow it directly. The last
 * test builds its own fixture, because the stored progress has to exist before the level loads.
 */
#include <gtest/gtest.h>

#include "../level/level_fixture.h"
#include <glm/geometric.hpp>

#include "platform/canvas/canvas_system.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/core/game_object.h"
#include "platform/store/settings_store.h"
#include "tutorial/tutorial_controller.h"
#include "tutorial/tutorial_step_controller.h"

namespace ballroute::testing {
namespace {

// A slide step (the ramp to -4), then a rotate step (the arm to 135); Go hidden until solved.
constexpr const char* kTwoSteps = "easy/Tutorial3";

// As a player's move: the grab hides the tutorial, the part goes there and snaps, and the level
// hears of the finished move.
void Move(LevelFixture& f, MovablePartController& part, float value) {
    f.gm.hand.HideForDrag();
    part.TakePreMoveSnapShot();
    // The value is a yaw in degrees for a rotating part and a rail offset for any other, so 135
    // suits the arm and -4 the ramp.
    if (part.movableType == MovablePartController::MovableType::Rotate) part.SetYaw(value);
    else part.SetRailOffset(value);
    part.ApplySnap(false, false);
    f.Frames(12);
}

// Where an interface element's pivot stands on the screen: the hand and the Go-button points sit
// under different parents with different anchors, so only screen places compare.
glm::vec2 ScreenPlace(LevelFixture& f, const platform::RectTransform& rect) {
    // Positions are read only after a fresh layout, so that they reflect the current frame.
    f.game.engine.system<platform::CanvasSystem>().Layout();
    const auto corners = rect.GetScreenCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the middle of the rectangle.
    return (corners[0] + corners[2]) * 0.5f;
}

void ExpectOver(LevelFixture& f, const platform::RectTransform& hand, const platform::RectTransform& point,
                const char* when) {
    const glm::vec2 at = ScreenPlace(f, hand), target = ScreenPlace(f, point);
    EXPECT_LT(glm::distance(at, target), 1.0f) << when << ": hand at (" << at.x << ", " << at.y << "), point at ("
                                               << target.x << ", " << target.y << ")";
}

// Member order matters: f loads the level before the references bind into it, and at() throws if
// the level has fewer than two steps.
struct Tutorial {
    LevelFixture f{kTwoSteps};
    TutorialController& tutorial = *f.level.tutorial;
    TutorialStepController& slide = *tutorial.tutorialSteps.at(0);
    TutorialStepController& turn = *tutorial.tutorialSteps.at(1);
    Tutorial() { f.Frames(2); }
    bool GoShown() { return f.game.IsShown("GoButton"); }
};

// Steps come in order; the solution brings Go and the hand's stroke over it; a move that breaks
// the solution opens the step again and takes Go away.
TEST(TutorialSteps, ComeInOrderThenGoAndTheHandOverItAndABrokenSolutionReopensThem) {
    Tutorial t;
    EXPECT_TRUE(t.slide.stepActive);
    EXPECT_TRUE(t.slide.gameObject().activeSelf());
    EXPECT_FALSE(t.turn.gameObject().activeSelf());
    EXPECT_EQ(t.tutorial.activeTouchPoint.get(), t.slide.slideTouchPoint.get());
    EXPECT_TRUE(t.f.game.IsShown("tutorialHand"));
    EXPECT_FALSE(t.GoShown()) << "the first level's Go waits for the solution";

    // The ramp's solution lies at a negative offset, so the hint has to travel towards smaller x.
    const float start = t.slide.slideTouchPoint->position().x;
    t.f.Frames(60);
    EXPECT_LT(t.slide.slideTouchPoint->position().x, start - 1.0f) << "the slide hint runs";

    Move(t.f, t.f.Part("Ramp"), -4.0f);
    EXPECT_TRUE(t.slide.stepComplete);
    EXPECT_FALSE(t.slide.gameObject().activeSelf());
    EXPECT_TRUE(t.turn.stepActive);
    EXPECT_EQ(t.tutorial.activeTouchPoint.get(), t.turn.touchPoint.get());
    EXPECT_FALSE(t.GoShown());

    Move(t.f, t.f.Part("Arm"), 135.0f);
    EXPECT_FALSE(t.tutorial.activeTouchPoint);
    EXPECT_FALSE(t.turn.stepActive);
    EXPECT_TRUE(t.GoShown());
    platform::RectTransform& hand = *t.f.gm.tutorialHand;
    const auto& points = t.f.gm.goButtonTutorialHandPoints;
    ASSERT_EQ(points.size(), 2u);
    ExpectOver(t.f, hand, *points[0], "at completion");
    // Sixty frames of waiting, then 61 for the stroke: after 121 the hand should stand at the
    // second point.
    t.f.Frames(60 + 61);
    ExpectOver(t.f, hand, *points[1], "one stroke after a second");

    // Only the arm leaves its solution; the ramp stays at -4, so it is the turn step that reopens.
    Move(t.f, t.f.Part("Arm"), 90.0f);
    EXPECT_FALSE(t.turn.stepComplete);
    EXPECT_TRUE(t.turn.stepActive) << "the broken step opens again";
    EXPECT_FALSE(t.GoShown());
}

TEST(TutorialSteps, ATutorialWithoutStepsIsCompleteAsSoonAsItStarts) {
    Tutorial t;
    t.f.gm.hand.HideForDrag();
    t.tutorial.tutorialSteps.clear();
    // Started again by hand, since the fixture already started it with its two steps.
    t.tutorial.StartTutorial();
    EXPECT_FALSE(t.tutorial.activeTouchPoint);
    EXPECT_TRUE(t.GoShown());
}

TEST(TutorialSteps, TheHandComesBackWhenTheSettingsPanelClosesButNotOnceGoIsPressed) {
    Tutorial t;
    t.f.gm.settingsPanel.OnSettingsButtonPressed();
    EXPECT_FALSE(t.f.game.IsShown("tutorialHand"));
    t.f.gm.settingsPanel.OnSettingsCloseButtonPressed();
    EXPECT_TRUE(t.f.game.IsShown("tutorialHand"));

    // The same open and close as above, which did bring the hand back, now has to leave it hidden.
    t.f.gm.play.OnGoButtonPressed();
    t.f.gm.settingsPanel.OnSettingsButtonPressed();
    t.f.gm.settingsPanel.OnSettingsCloseButtonPressed();
    EXPECT_FALSE(t.f.game.IsShown("tutorialHand"));
}

TEST(TutorialSteps, GoStopsTheTutorialForGood) {
    Tutorial t;
    t.f.gm.play.OnGoButtonPressed();
    EXPECT_FALSE(t.tutorial.tutorialEnabled);
    EXPECT_FALSE(t.slide.gameObject().activeSelf());
    EXPECT_FALSE(t.f.game.IsShown("tutorialHand"));
}

TEST(TutorialSteps, ADragHidesTheStepAndAMoveOfAnotherPartShowsItAgain) {
    Tutorial t;
    t.f.gm.hand.HideForDrag();
    EXPECT_FALSE(t.slide.gameObject().activeSelf());
    EXPECT_FALSE(t.f.game.IsShown("tutorialHand"));
    // 105 is short of the arm's 135 and the ramp has not moved, so the slide step is still the one
    // due.
    Move(t.f, t.f.Part("Arm"), 105.0f);
    EXPECT_TRUE(t.slide.stepActive);
    EXPECT_FALSE(t.turn.stepActive);
}

TEST(TutorialSteps, NotOnALaterPassThroughTheLevels) {
    const auto dir = FreshDataDir();
    // Written before the fixture is built on the same folder, since the level reads the loop index
    // while loading; the assertion below confirms it arrived.
    platform::SettingsStore(dir).SetInt("LoopIndex", 1);
    LevelFixture f(kTwoSteps, dir);
    ASSERT_EQ(f.gm.loading.currentLevelLoopIndex, 1);
    EXPECT_FALSE(f.level.tutorial->tutorialSteps.at(0)->stepActive);
    EXPECT_FALSE(f.game.IsShown("tutorialHand"));
}

}  // namespace
}  // namespace ballroute::testing
