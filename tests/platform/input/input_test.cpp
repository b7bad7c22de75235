/*
 * Feeds raw mouse and finger events to the input and checks the pointer and touch state it shows
 * frame by frame. Push queues the events and BeginFrame turns them into state, so a test pushes
 * first, begins the frame and then reads. One pointer serves both mouse and touch, while the touch
 * list follows each real finger separately.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// The button keeps its default value, which the tests count as the one that drives the pointer.
InputEvent Mouse(InputEventType type, glm::vec2 at, bool synthetic = false) {
    InputEvent e;
    e.type = type;
    e.position = at;
    e.synthetic = synthetic;
    return e;
}

InputEvent Finger(InputEventType type, std::int64_t id, glm::vec2 at, bool synthetic = false) {
    InputEvent e;
    e.type = type;
    e.fingerId = id;
    e.position = at;
    e.synthetic = synthetic;
    return e;
}

class InputTest : public ::testing::Test {
protected:
    // Pushes the whole batch before a single BeginFrame, so its events count as arriving between
    // two frames. Without events it is simply a frame in which nothing new happens.
    void Frame(std::initializer_list<InputEvent> events = {}) {
        for (const InputEvent& e : events) input.Push(e);
        input.BeginFrame(engine);
    }
    // The three flags are compared together, so a stray one fails too. A press frame reads {true,
    // true, false}, with down and held both set; a release frame reads {false, false, true}, with
    // held already cleared.
    struct PointerState {
        bool down, held, up;
        friend bool operator==(const PointerState&, const PointerState&) = default;
    };
    PointerState Pointer() const { return {input.pointerDown(), input.pointerHeld(), input.pointerUp()}; }

    Engine engine;
    Input input;
};

using enum InputEventType;

TEST_F(InputTest, TouchAndItsMouseTwinCountOnce) {
    Frame({Finger(FingerDown, 7, {100, 200}), Mouse(MouseDown, {100, 200}, true)});
    EXPECT_EQ(Pointer(), (PointerState{true, true, false}));
    EXPECT_TRUE(input.pointerIsTouch());
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);

    // The synthetic twin carries (0, 0), so a pointer that listened to it would fail the position
    // check.
    Frame({Finger(FingerMotion, 7, {110, 230}), Mouse(MouseMotion, {0, 0}, true)});
    EXPECT_EQ(Pointer(), (PointerState{false, true, false}));
    EXPECT_EQ(input.pointerPosition(), glm::vec2(110, 230));
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
    // The delta is measured from the previous frame: (110 - 100, 230 - 200) = (10, 30).
    EXPECT_EQ(input.touches()[0].deltaPosition, glm::vec2(10, 30));

    Frame({Finger(FingerUp, 7, {110, 230}), Mouse(MouseUp, {110, 230}, true)});
    EXPECT_EQ(Pointer(), (PointerState{false, false, true}));
    // A lifted finger stays listed for the frame in which it ends, so callers can see the Ended
    // phase, and is gone in the next.
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);

    Frame();
    EXPECT_EQ(Pointer(), (PointerState{false, false, false}));
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, MouseAndItsTouchTwinCountOnce) {
    Frame({Mouse(MouseDown, {5, 6}), Finger(FingerDown, 1, {5, 6}, true)});
    EXPECT_EQ(Pointer(), (PointerState{true, true, false}));
    EXPECT_FALSE(input.pointerIsTouch());
    // The finger event is the synthetic one here, so it must not create a touch either.
    EXPECT_EQ(input.touchCount(), 0);
    Frame({Mouse(MouseUp, {5, 6}), Finger(FingerUp, 1, {5, 6}, true)});
    EXPECT_EQ(Pointer(), (PointerState{false, false, true}));
}

// A press and its release arriving between two frames still read as two frames.
TEST_F(InputTest, TransitionsSpreadOverFrames) {
    // All events of a case are pushed before its first frame; each entry of frames is the pointer
    // state expected after one more BeginFrame.
    struct Case {
        const char* name;
        std::vector<InputEvent> events;
        std::vector<PointerState> frames;
    };
    // A press and a release never share a frame, so the four events of a double click take four
    // frames. A press of another button leaves the pointer held and gives no second down.
    const std::vector<Case> cases = {
        {"quick click", {Mouse(MouseDown, {1, 1}), Mouse(MouseUp, {1, 1})},
         {{true, true, false}, {false, false, true}, {false, false, false}}},
        {"quick tap", {Finger(FingerDown, 3, {1, 1}), Finger(FingerUp, 3, {1, 1})},
         {{true, true, false}, {false, false, true}, {false, false, false}}},
        {"double click", {Mouse(MouseDown, {1, 1}), Mouse(MouseUp, {1, 1}), Mouse(MouseDown, {1, 1}), Mouse(MouseUp, {1, 1})},
         {{true, true, false}, {false, false, true}, {true, true, false}, {false, false, true}}},
        {"other buttons ignored", {Mouse(MouseDown, {1, 1}), [] { auto e = Mouse(MouseDown, {1, 1}); e.button = 3; return e; }()},
         {{true, true, false}, {false, true, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own input, since a case may end with the pointer still held, as the
        // last one does.
        Input fresh;
        for (const InputEvent& e : c.events) fresh.Push(e);
        for (const PointerState& expected : c.frames) {
            fresh.BeginFrame(engine);
            EXPECT_EQ((PointerState{fresh.pointerDown(), fresh.pointerHeld(), fresh.pointerUp()}), expected);
        }
    }
}

TEST_F(InputTest, FirstFingerHoldsThePointerUntilItLifts) {
    Frame({Finger(FingerDown, 1, {10, 10})});
    Frame({Finger(FingerDown, 2, {50, 50}), Finger(FingerMotion, 2, {60, 60}), Mouse(MouseDown, {0, 0})});
    EXPECT_EQ(Pointer(), (PointerState{false, true, false}));
    EXPECT_EQ(input.pointerPosition(), glm::vec2(10, 10));  // the second finger and the mouse do not steal it
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
    // Finger 2 lands and moves within one frame: the phase stays Began, while the position is
    // already the latest, (60, 60).
    EXPECT_EQ(input.touches()[1].phase, TouchPhase::Began);
    EXPECT_EQ(input.touches()[1].position, glm::vec2(60, 60));

    Frame({Finger(FingerUp, 1, {12, 12})});
    EXPECT_EQ(Pointer(), (PointerState{false, false, true}));
    Frame({Finger(FingerMotion, 2, {70, 70})});
    EXPECT_EQ(Pointer(), (PointerState{false, false, false}));  // the second finger never takes over
    ASSERT_EQ(input.touchCount(), 1);
    // With finger 1 gone, finger 2 moves from index 1 to index 0. An index is not stable between
    // frames; the finger id is.
    EXPECT_EQ(input.touches()[0].fingerId, 2);
}

TEST_F(InputTest, CancelAllReleasesWhatIsHeld) {
    Frame({Finger(FingerDown, 4, {10, 10})});
    input.CancelAll();
    Frame();
    // After the next BeginFrame the pointer shows an ordinary release, and only the touch phase
    // tells a cancel from a lifted finger.
    EXPECT_EQ(Pointer(), (PointerState{false, false, true}));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Canceled);

    // The mouse can take the pointer again after the cancelled touch. It has no touch entry, so
    // its own cancel shows in the pointer flags alone.
    Frame({Mouse(MouseDown, {3, 3})});
    input.CancelAll();
    Frame();
    EXPECT_EQ(Pointer(), (PointerState{false, false, true}));
}

}  // namespace
}  // namespace platform
