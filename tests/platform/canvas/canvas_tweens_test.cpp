/*
 * Checks the tweens that drive rectangles and graphic colours, run by a TweenScheduler as the
 * engine steps its fixed frames. Rectangle tweens are killed through the object's transform and
 * colour tweens through the graphic, so the right owner must be passed to stop them.
 */
#include "platform/canvas/canvas_tweens.h"

#include <gtest/gtest.h>

#include "../render/allocation_count.h"
#include "canvas_fixture.h"
#include "platform/canvas/text.h"
#include "platform/tween/tween_scheduler.h"

namespace platform::testing {
namespace {

class CanvasTweensTest : public CanvasFixture {
protected:
    CanvasTweensTest() : tweens(engine.AddSystem(std::make_unique<TweenScheduler>())) {}
    TweenScheduler& tweens;
};

TEST_F(CanvasTweensTest, AnchorMoveEndsOnTargetAndDiesWithItsTransformsTweens) {
    GameObject& canvas = MakeCanvas();
    RectTransform& coin = *MakeElement(canvas, "coin").GetComponent<RectTransform>();
    AnchorMove(tweens, coin, {300, -200}, 0.5f).SetEase(Ease::Linear);
    engine.RunFixedFrames(15);
    // Fixed frames last 1/60 of a second, so 15 of them are half of the 0.5 seconds and a linear
    // move stands at 150.
    EXPECT_NEAR(coin.anchoredPosition().x, 150, 1e-3f);
    engine.RunFixedFrames(15);
    EXPECT_EQ(coin.anchoredPosition(), glm::vec2(300, -200));

    AnchorMoveX(tweens, coin, 0, 1.0f);
    engine.RunFixedFrames(10);
    // The count is 1 because the finished move no longer belongs to the transform. Killing leaves
    // the coin where it is and does not jump to the target.
    EXPECT_EQ(tweens.KillTweensOf(coin.transform()), 1);
    const glm::vec2 stopped = coin.anchoredPosition();
    engine.RunFixedFrames(10);
    EXPECT_EQ(coin.anchoredPosition(), stopped);
    EXPECT_EQ(stopped.y, -200);
}

TEST_F(CanvasTweensTest, FadeMovesOnlyTheAlpha) {
    GameObject& canvas = MakeCanvas();
    Text& warning = MakeElement(canvas, "warning").AddComponent<Text>();
    warning.color = {1, 0, 0, 1};
    Fade(tweens, warning, 0.0f, 1.0f).SetEase(Ease::Linear);
    engine.RunFixedFrames(30);
    EXPECT_NEAR(warning.color.a, 0.5f, 1e-3f);
    EXPECT_EQ(glm::vec3(warning.color), glm::vec3(1, 0, 0));
    EXPECT_EQ(tweens.KillTweensOf(warning), 1);  // colour tweens belong to the graphic
    ColorTo(tweens, warning, {0, 0, 1, 1}, 0.1f);
    // Long enough for the rest of the fade too: had it survived the kill, it would have pulled
    // alpha to 0.
    engine.RunFixedFrames(60);
    EXPECT_EQ(warning.color, glm::vec4(0, 0, 1, 1));
}

// The win panel starts a dozen rectangle tweens at once; once the tween pool has grown, starting
// and running one makes no heap allocation.
TEST_F(CanvasTweensTest, RectangleTweensAllocateNothingOnceThePoolHasGrown) {
    GameObject& canvas = MakeCanvas();
    RectTransform& coin = *MakeElement(canvas, "coin").GetComponent<RectTransform>();
    auto startAll = [&] {
        AnchorMove(tweens, coin, {300, -200}, 0.1f);
        AnchorMoveX(tweens, coin, 10, 0.1f);
        AnchorMoveY(tweens, coin, 20, 0.1f);
        SizeTo(tweens, coin, {50, 50}, 0.1f);
    };
    startAll();
    // Ten frames outlast the 0.1 second tweens, so the second round starts with all four finished.
    engine.RunFixedFrames(10);
    const std::size_t before = AllocationCount();
    startAll();
    engine.RunFixedFrames(10);
    // Taken before the checks below, so that their own allocations cannot count.
    const std::size_t during = AllocationCount() - before;
    EXPECT_EQ(coin.sizeDelta(), glm::vec2(50, 50));
    if (kCountsAllocations) {
        EXPECT_EQ(during, 0u);
    }
}

}  // namespace
}  // namespace platform::testing
