/*
 * Checks how the level's outer boundary treats balls that leave the field, before and after it is
 * switched to completed mode. The fixture class binds the boundary to a level, and the tests drop
 * balls below the floor, wait a second of frames and look for a recorded failure or a hidden ball.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../level/level_fixture.h"
#include "ball_placement.h"
#include "elements/escape_trigger_controller.h"
#include "platform/resources/resources.h"

namespace ballroute::testing {
namespace {

// The level's boundary from its template, around the fixture level, bound to it, with one
// completion item.
class EscapeTriggers : public ::testing::Test {
protected:
    EscapeTriggers()
        : triggers(*f.game.engine.system<platform::Resources>()
                        .Instantiate("prefabs/elements/EscapeTriggers", f.game.engine.scene(), &f.level.transform())
                        .GetComponent<EscapeTriggerController>()),
          item(f.game.engine.scene().CreateGameObject("CompletionItem", &f.level.transform())) {
        // Added before InitTriggers, which hides the listed items; a later addition would stay
        // visible.
        triggers.itemsToEnableOnCompletion.emplace_back(&item);
        triggers.InitTriggers(f.level);
    }

    int Failures() const { return static_cast<int>(std::ranges::count(f.game.publisherCalls, std::string("levelFailed"))); }
    // Below the floor: it falls into the catch volume within a few frames.
    BallController& DropBallOffTheField() { return PlaceBall(f.gm, {0.0f, -3.0f, -4.0f}); }

    // Must stay the first member: members are initialised in declaration order, and both
    // references below are built from this fixture.
    LevelFixture f;
    EscapeTriggerController& triggers;
    platform::GameObject& item;
};

TEST_F(EscapeTriggers, InitialisationHidesTheVolumesAndTheCompletionItems) {
    for (platform::Transform* volume : triggers.transform().children()) {
        SCOPED_TRACE(volume->gameObject().name());
        EXPECT_FALSE(volume->gameObject().GetComponent<platform::MeshRenderer>()->enabled());
    }
    EXPECT_FALSE(item.activeSelf());
}

TEST_F(EscapeTriggers, TheFirstEscapeFailsTheLevelAndLaterOnesChangeNothing) {
    DropBallOffTheField();
    f.Frames(60);
    EXPECT_EQ(Failures(), 1);
    EXPECT_TRUE(f.gm.play.levelFailed);

    DropBallOffTheField();
    f.Frames(60);
    EXPECT_EQ(Failures(), 1);
}

TEST_F(EscapeTriggers, InCompletedModeEscapingBallsJustDisappear) {
    // The switch does two things: it shows the completion items and makes an escape hide the ball
    // without failing the level.
    triggers.SetTriggersToCompleteMode(true);
    EXPECT_TRUE(item.activeSelf());
    BallController& first = DropBallOffTheField();
    BallController& second = PlaceBall(f.gm, {6.5f, 1.0f, -4.0f});  // inside the right wall
    f.Frames(60);
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_FALSE(second.gameObject().activeSelf());
    EXPECT_EQ(Failures(), 0);
    EXPECT_FALSE(f.gm.play.levelFailed);
}

TEST_F(EscapeTriggers, CompletedModeOffStillShowsTheItemsAndFailsOnEscape) {
    // The argument affects only how escapes are handled; the items appear either way.
    triggers.SetTriggersToCompleteMode(false);
    EXPECT_TRUE(item.activeSelf());
    DropBallOffTheField();
    f.Frames(60);
    EXPECT_EQ(Failures(), 1);
}

TEST_F(EscapeTriggers, ObjectsThatAreNotBallsPassUnnoticed) {
    BallController& ball = DropBallOffTheField();
    ball.gameObject().SetTag("Untagged");
    f.Frames(60);
    EXPECT_EQ(Failures(), 0);
    // An escape in this mode records no failure even for a real ball, so the second half checks
    // that the body stays active instead.
    triggers.SetTriggersToCompleteMode(true);
    BallController& other = DropBallOffTheField();
    other.gameObject().SetTag("Untagged");
    f.Frames(60);
    EXPECT_TRUE(other.gameObject().activeSelf());
}

}  // namespace
}  // namespace ballroute::testing
