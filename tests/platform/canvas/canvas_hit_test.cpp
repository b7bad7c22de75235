/*
 * Checks how a screen point finds its graphic and button, and how a press becomes a handler call.
 * RaycastGraphic yields the topmost graphic under the point, and ButtonAt looks from that graphic
 * for a button on it or on its parents. A button stores handler names as strings; the canvas
 * system's registry maps them to functions or component methods when the button fires. The fixture
 * sets up one button whose click is counted by a component elsewhere in the scene, and the tests
 * drive it by pointer frames or by calling Click directly.
 */
#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "platform/canvas/button.h"
#include "platform/canvas/canvas_group.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"

namespace platform::testing {
namespace {

// Counts presses routed to it by name.
class PressCounter final : public Component {
public:
    int presses = 0;
    void OnPressed() { ++presses; }
};

// Routes presses to one of its parts.
class PressHub final : public Component {
public:
    // A plain struct, not a Component, so a scene lookup has to find the hub first and then go
    // through its data member.
    struct Part {
        int presses = 0;
        void OnPressed() { ++presses; }
    };
    Part part;
};

class CanvasHitTest : public CanvasFixture {
protected:
    CanvasHitTest() {
        canvas = &MakeCanvas();
        // A 200 x 100 unit button in the middle of the 540 x 960 screen: pixels 220..320, 455..505.
        button = &MakeElement(*canvas, "GoButton", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
        // The Image is the graphic that a ray hits; the Button is then found on the same object.
        button->AddComponent<Image>();
        Button& b = button->AddComponent<Button>();
        b.onClick = "PressCounter.OnPressed";
        // Sits on a separate object, so a press reaches it by a search of the scene and not
        // through the button.
        counter = &engine.scene().CreateGameObject("GameManager").AddComponent<PressCounter>();
        canvasSystem.handlers().Register("PressCounter.OnPressed", &PressCounter::OnPressed);
    }

    GameObject* canvas = nullptr;
    GameObject* button = nullptr;
    PressCounter* counter = nullptr;
    const glm::vec2 inside{270, 480};
    const glm::vec2 outside{100, 480};
};

TEST_F(CanvasHitTest, PointOnAndOffAnElement) {
    EXPECT_EQ(canvasSystem.RaycastGraphic(inside), button->GetComponent<Image>());
    EXPECT_EQ(canvasSystem.ButtonAt(inside), button->GetComponent<Button>());
    EXPECT_EQ(canvasSystem.RaycastGraphic(outside), nullptr);
    // One pixel inside the left edge at 220 and the top edge at 455; the next check is one pixel
    // outside on the left.
    EXPECT_EQ(canvasSystem.RaycastGraphic({221, 456}), button->GetComponent<Image>());
    EXPECT_EQ(canvasSystem.RaycastGraphic({219, 456}), nullptr);

    button->transform().SetLocalEulerAngles({0, 0, 90});  // now 100 wide and 200 tall
    // On the 540 pixel wide screen a unit is half a pixel, so the turned button covers 245..295 by
    // 430..530. This point lies on its top edge, which counts as a hit, while (230, 480) was
    // inside before the turn and no longer is.
    EXPECT_EQ(canvasSystem.RaycastGraphic({270, 430}), button->GetComponent<Image>());
    EXPECT_EQ(canvasSystem.RaycastGraphic({230, 480}), nullptr);

    // The canvas object carries no graphic of its own, so with the button inactive nothing is left
    // to hit.
    button->SetActive(false);
    EXPECT_FALSE(canvasSystem.IsOverInterface(inside));
}

TEST_F(CanvasHitTest, TopmostTargetWinsAndOthersAreIgnored) {
    // A label on the button presses the button.
    GameObject& label = MakeElement(*button, "Label");
    label.AddComponent<Text>().text = "GO";
    // The ray stops at the label, which has no Button, and ButtonAt climbs to the parent that has
    // one.
    EXPECT_EQ(canvasSystem.RaycastGraphic(inside), label.GetComponent<Text>());
    EXPECT_EQ(canvasSystem.ButtonAt(inside), button->GetComponent<Button>());

    // A decoration that is no raycast target lets the press through.
    GameObject& glow = MakeElement(*canvas, "Glow", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    glow.AddComponent<Image>().raycastTarget = false;
    EXPECT_EQ(canvasSystem.ButtonAt(inside), button->GetComponent<Button>());

    // A panel drawn later covers the button and takes the hit.
    GameObject& panel = MakeElement(*canvas, "Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    panel.AddComponent<Image>();
    EXPECT_EQ(canvasSystem.RaycastGraphic(inside), panel.GetComponent<Image>());
    // The search climbs from the panel to its parents and does not go on to what lies beneath, so
    // a covering graphic without a button swallows the press.
    EXPECT_EQ(canvasSystem.ButtonAt(inside), nullptr);

    // ... unless its group lets rays through.
    panel.AddComponent<CanvasGroup>().blocksRaycasts = false;
    EXPECT_EQ(canvasSystem.ButtonAt(inside), button->GetComponent<Button>());

    // A canvas sorted above covers everything, whenever it was made.
    GameObject& popup = MakeCanvas("Popup", 5);
    GameObject& veil = MakeElement(popup, "Veil", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    veil.AddComponent<Image>();
    // Below the first canvas, whose order is 0, the veil loses although it was made last; at 1 it
    // wins. Sorting order comes before creation order.
    popup.GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(canvasSystem.ButtonAt(inside), button->GetComponent<Button>());
    popup.GetComponent<Canvas>()->sortingOrder = 1;
    EXPECT_EQ(canvasSystem.RaycastGraphic(inside), veil.GetComponent<Image>());
}

TEST_F(CanvasHitTest, PressAndReleaseOnTheButtonClicksOnce) {
    PointerFrame(InputEventType::MouseDown, inside);
    EXPECT_TRUE(button->GetComponent<Button>()->pressed());
    // Going down only marks the button as pressed; the click waits for the release.
    EXPECT_EQ(counter->presses, 0);
    // Moved 20 pixels to x = 290, still short of the right edge at 320, so the release counts as
    // on the button.
    PointerFrame(InputEventType::MouseUp, inside + glm::vec2(20, 0));
    EXPECT_EQ(counter->presses, 1);
    EXPECT_FALSE(button->GetComponent<Button>()->pressed());

    // Released elsewhere: no click.
    PointerFrame(InputEventType::MouseDown, inside);
    PointerFrame(InputEventType::MouseUp, outside);
    EXPECT_EQ(counter->presses, 1);

    // Pressed elsewhere and released on it: no click either.
    PointerFrame(InputEventType::MouseDown, outside);
    PointerFrame(InputEventType::MouseUp, inside);
    EXPECT_EQ(counter->presses, 1);

    // Not interactable, directly or through a group.
    button->GetComponent<Button>()->interactable = false;
    PointerFrame(InputEventType::MouseDown, inside);
    PointerFrame(InputEventType::MouseUp, inside);
    // The button's own switch is restored so that the canvas group alone has to block the second
    // attempt. The group sits on the canvas, which shows that it acts on descendants.
    button->GetComponent<Button>()->interactable = true;
    canvas->AddComponent<CanvasGroup>().interactable = false;
    PointerFrame(InputEventType::MouseDown, inside);
    PointerFrame(InputEventType::MouseUp, inside);
    EXPECT_EQ(counter->presses, 1);
}

TEST_F(CanvasHitTest, AHeldControlHearsThePressStartAndItsEndWhereverItEnds) {
    int downs = 0;
    int ups = 0;
    // The lambdas hold the local counters by reference while the registry belongs to the fixture,
    // so these handlers must not fire after the test body ends.
    canvasSystem.handlers().Register("Hold.Down", [&downs](Button&) { ++downs; });
    canvasSystem.handlers().Register("Hold.Up", [&ups](Button&) { ++ups; });
    Button& b = *button->GetComponent<Button>();
    b.onPointerDown = "Hold.Down";
    b.onPointerUp = "Hold.Up";

    PointerFrame(InputEventType::MouseDown, inside);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0);
    // The release outside still ends the hold, so a control that acts while held is not left
    // running, but it makes no click.
    PointerFrame(InputEventType::MouseUp, outside);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(counter->presses, 0);

    PointerFrame(InputEventType::MouseDown, inside);
    PointerFrame(InputEventType::MouseUp, inside);
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 2);
    // The count of 1 comes from the second press alone: onClick still names the counter, and only
    // that release landed on the button.
    EXPECT_EQ(counter->presses, 1);

    // A press that starts elsewhere is not this control's.
    PointerFrame(InputEventType::MouseDown, outside);
    PointerFrame(InputEventType::MouseUp, inside);
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 2);
}

TEST_F(CanvasHitTest, MethodHandlersPreferTheButtonsOwnComponent) {
    // Two components now match the handler, this one on the button and the one on GameManager; the
    // nearer one gets the call and the other gets nothing.
    PressCounter& own = button->AddComponent<PressCounter>();
    EXPECT_TRUE(button->GetComponent<Button>()->Click());
    EXPECT_EQ(own.presses, 1);
    EXPECT_EQ(counter->presses, 0);

    // Click reports whether a handler was found, so a name that nobody registered gives false.
    button->GetComponent<Button>()->onClick = "Nobody.Listens";
    EXPECT_FALSE(button->GetComponent<Button>()->Click());
}

TEST_F(CanvasHitTest, MemberHandlersReachAPartOfTheSceneComponent) {
    PressHub& hub = engine.scene().CreateGameObject("Hub").AddComponent<PressHub>();
    // Registered with two member pointers: the first leads from the hub to its part, the second
    // names the method to call on it.
    canvasSystem.handlers().Register("PressHub.OnPressed", &PressHub::part, &PressHub::Part::OnPressed);
    button->GetComponent<Button>()->onClick = "PressHub.OnPressed";
    EXPECT_TRUE(button->GetComponent<Button>()->Click());
    EXPECT_EQ(hub.part.presses, 1);
    EXPECT_EQ(counter->presses, 0);
}

TEST_F(CanvasHitTest, HeldButtonDrawsTinted) {
    Button& b = *button->GetComponent<Button>();
    b.pressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
    button->GetComponent<Image>()->color = {1.0f, 0.0f, 0.0f, 1.0f};
    PointerFrame(InputEventType::MouseDown, inside);
    const CanvasDrawList& held = canvasSystem.BuildDrawList();
    ASSERT_EQ(held.quads.size(), 1u);
    // The tint multiplies the image's colour: (1, 0, 0, 1) times (0.5, 0.5, 0.5, 1) gives (0.5, 0,
    // 0, 1). After the release the image's own colour is drawn again.
    EXPECT_EQ(held.quads[0].color, glm::vec4(0.5f, 0.0f, 0.0f, 1.0f));
    PointerFrame(InputEventType::MouseUp, inside);
    EXPECT_EQ(canvasSystem.BuildDrawList().quads[0].color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

}  // namespace
}  // namespace platform::testing
