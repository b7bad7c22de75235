/*
 * Checks the arithmetic between canvas units and screen pixels, in both directions. Going out,
 * anchors, pivot, offset and size are resolved against the parent and scaled by the window size
 * into pixel bounds. Coming back, a move made through the Transform or a screen point is turned
 * into an anchored position, which then has to survive layouts and resizes. Anchored y grows
 * upwards while screen y grows downwards, so the sign of y flips between the two.
 */
#include <gtest/gtest.h>

#include <vector>

#include "canvas_fixture.h"

namespace platform::testing {
namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class CanvasLayoutTest : public CanvasFixture {};

// Layouts authored on the 1080 x 1920 reference land on the same relative places of portrait
// windows of other sizes and shapes; the width always spans the reference's 1080 units.
TEST_F(CanvasLayoutTest, ElementsLandOnExpectedPixelsAcrossWindowSizes) {
    GameObject& canvas = MakeCanvas();
    GameObject& centred = MakeElement(canvas, "centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    // Anchored and pivoted at the top left. At 540 wide a unit is half a pixel, so the offset (20,
    // -30) puts the corner at (10, 15), and 300 x 80 units reach to (160, 55).
    GameObject& topLeft = MakeElement(canvas, "topLeft", {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {300, 80}});
    // Stretched over topLeft, and the size of -20 takes 10 units off each side. It depends on its
    // parent being laid out first.
    GameObject& inset = MakeElement(topLeft, "inset", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}});
    GameObject& topRight = MakeElement(canvas, "topRight", {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 100}});
    // Stretched across the width, less 40 units: at 540 wide, (1080 - 40) / 2 = 520 pixels from 10
    // to 530. Its bottom lies 10 units, or 5 pixels, above the screen's lower edge.
    GameObject& bottomBar = MakeElement(canvas, "bottomBar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 150}});

    struct Case {
        glm::ivec2 screen;
        const GameObject* element;
        PixelRect expected;
    };
    // At 720 wide a unit is 720 / 1080 = 2/3 of a pixel, so the edges fall on thirds.
    const float third = 1.0f / 3.0f;
    const std::vector<Case> cases = {
        {{540, 960}, &centred, {220, 455, 320, 505}},
        {{540, 960}, &topLeft, {10, 15, 160, 55}},
        {{540, 960}, &inset, {15, 20, 155, 50}},
        {{540, 960}, &topRight, {480, 10, 530, 60}},
        {{540, 960}, &bottomBar, {10, 880, 530, 955}},
        {{1080, 2340}, &centred, {440, 1120, 640, 1220}},
        {{1080, 2340}, &topLeft, {20, 30, 320, 110}},
        {{1080, 2340}, &inset, {30, 40, 310, 100}},
        {{1080, 2340}, &topRight, {960, 20, 1060, 120}},
        {{1080, 2340}, &bottomBar, {20, 2180, 1060, 2330}},
        {{720, 1280}, &centred, {293 + third, 606 + 2 * third, 426 + 2 * third, 673 + third}},
        {{720, 1280}, &topLeft, {13 + third, 20, 213 + third, 73 + third}},
        {{720, 1280}, &topRight, {640, 13 + third, 706 + 2 * third, 80}},
        {{720, 1280}, &bottomBar, {13 + third, 1173 + third, 706 + 2 * third, 1273 + third}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element->name() + " at " + std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        // One tree is resized from case to case with no frame run in between, so the bounds have
        // to follow the new size at once and keep nothing from the previous one.
        canvasSystem.SetScreenSize(c.screen);
        const PixelRect r = ScreenBounds(*c.element);
        EXPECT_NEAR(r.left, c.expected.left, 1e-3f);
        EXPECT_NEAR(r.top, c.expected.top, 1e-3f);
        EXPECT_NEAR(r.right, c.expected.right, 1e-3f);
        EXPECT_NEAR(r.bottom, c.expected.bottom, 1e-3f);
    }
}

TEST_F(CanvasLayoutTest, MatchingHeightKeepsTheReferenceHeight) {
    GameObject& canvas = MakeCanvas();
    // At 1 the scale comes from the height instead of the width. The canvas is then 1080 / 1.25 =
    // 864 units wide, and the stretched bar still reaches the right edge at pixel 1080.
    canvas.GetComponent<Canvas>()->matchWidthOrHeight = 1.0f;
    GameObject& bottomBar = MakeElement(canvas, "bottomBar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 192}});
    canvasSystem.SetScreenSize({1080, 2400});
    const PixelRect r = ScreenBounds(bottomBar);
    EXPECT_NEAR(r.top, 2400 - 240, 1e-3f);  // 192 units at 2400 / 1920 pixels per unit
    EXPECT_NEAR(r.right, 1080, 1e-3f);
}

// Tweens and game code move interface objects through their Transform; the move must show up
// in the anchored position and survive the next layout, and world positions are screen points.
TEST_F(CanvasLayoutTest, TransformMovesBecomeAnchoredMoves) {
    GameObject& canvas = MakeCanvas();
    GameObject& coin = MakeElement(canvas, "coin", {{0, 1}, {0, 1}, {0.5f, 0.5f}, {100, -100}, {50, 50}});
    RectTransform& rt = *coin.GetComponent<RectTransform>();
    EXPECT_NEAR(coin.transform().position().x, 50, 1e-4f);  // 540 px wide: half a pixel per unit
    EXPECT_NEAR(coin.transform().position().y, 50, 1e-4f);

    // Local positions are in canvas units with y up, so the step adds directly: (100, -100) + (30,
    // -40) = (130, -140).
    coin.transform().SetLocalPosition(coin.transform().localPosition() + glm::vec3(30, -40, 0));
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(130, -140));
    // A layout that worked from stale anchored values would put the coin back here.
    canvasSystem.Layout();
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(130, -140));

    // World positions are pixels: (270, 480) at half a pixel per unit lies 540 units right of the
    // coin's top left anchor and 960 below it.
    coin.transform().SetPosition({270, 480, 0});  // the screen's centre
    EXPECT_NEAR(rt.anchoredPosition().x, 540, 1e-3f);
    EXPECT_NEAR(rt.anchoredPosition().y, -960, 1e-3f);

    // A resize keeps the anchored position and moves the pixels.
    canvasSystem.SetScreenSize({1080, 1920});
    EXPECT_NEAR(coin.transform().position().x, 540, 1e-3f);
    EXPECT_NEAR(coin.transform().position().y, 960, 1e-3f);
}

// A coin made from a template and placed at a screen point before any layout keeps its place.
TEST_F(CanvasLayoutTest, PlacementBeforeTheFirstLayoutSticks) {
    GameObject& canvas = MakeCanvas();
    GameObject& container = MakeElement(canvas, "coins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    engine.scene().BeginBatch();
    GameObject& coin = engine.scene().CreateGameObject("coin");
    coin.AddComponent<RectTransform>();
    engine.scene().EndBatch();
    // The coin gets its parent and place after it was made, with no layout in between, so
    // SetPosition has to work out the container's rectangle by itself. The frame below must then
    // keep the result.
    coin.transform().SetParent(&container.transform());
    coin.transform().SetPosition({100, 200, 0});
    engine.RunFixedFrames(1);
    EXPECT_NEAR(coin.transform().position().x, 100, 1e-3f);
    EXPECT_NEAR(coin.transform().position().y, 200, 1e-3f);
}

TEST_F(CanvasLayoutTest, ScreenPointToAnchoredPositionPlacesThePivotThere) {
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeElement(canvas, "panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -300}});
    // The extra scale makes one unit of the hand 2/3 * 1/2 = 1/3 of a pixel on the 720 wide
    // screen.
    panel.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    GameObject& hand = MakeElement(panel, "hand", {{1, 0}, {1, 0}, {0.2f, 0.9f}, {0, 0}, {80, 80}});
    RectTransform& rt = *hand.GetComponent<RectTransform>();
    canvasSystem.SetScreenSize({720, 1280});
    const glm::vec2 target{123, 456};
    // The hand's anchor, the panel's lower right corner, lies at about (523.33, 910). The target
    // is 400.33 pixels left of it and 454 above, so at three units per pixel the anchored position
    // is about (-1201, 1362).
    rt.SetAnchoredPosition(rt.ScreenToAnchoredPosition(target));
    EXPECT_NEAR(hand.transform().position().x, target.x, 1e-3f);
    EXPECT_NEAR(hand.transform().position().y, target.y, 1e-3f);
    // The pivot (0.2, 0.9) lies within the rectangle, so the point placed under it must be inside
    // as well.
    EXPECT_TRUE(rt.ContainsScreenPoint(target));
}

}  // namespace
}  // namespace platform::testing
