// The input model: the frame's pointer and touches, latched at the start of every frame.
//
// The host and the automation driver Push raw events at any time; BeginFrame takes the queued
// events in order into the frame. One primary pointer is fed by the mouse's primary button or
// by the first finger down (whichever presses first holds it until it lifts); every real finger
// is also a Touch with a phase. Synthetic mirror events are dropped.
//
// A frame takes at most one transition of the pointer and of each finger: a press and its
// release never land in the same frame (the release waits one frame), so a quick tap still
// reads as down, then up, and no press is lost or counted twice.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/engine.h"
#include "platform/input/input_event.h"

namespace platform {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    std::int64_t fingerId = 0;
    glm::vec2 position{0.0f};       // window pixels, origin top left
    glm::vec2 deltaPosition{0.0f};  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input final : public EngineSystem {
public:
    Input();

    // Queues an event for the next frame.
    void Push(const InputEvent& event);
    // Drops every queued event and cancels held touches and the pointer (focus loss).
    void CancelAll();

    void BeginFrame(Engine&) override;

    // The primary pointer.
    bool pointerDown() const { return pointerDown_; }  // went down this frame
    bool pointerHeld() const { return pointerHeld_; }  // is down (includes the frame it went down)
    bool pointerUp() const { return pointerUp_; }      // went up this frame
    glm::vec2 pointerPosition() const { return pointerPosition_; }
    // True while the pointer is held by a finger rather than the mouse.
    bool pointerIsTouch() const { return owner_ == PointerOwner::Finger; }

    // Touches of this frame in the order their fingers went down; Ended and Canceled touches
    // are reported for one frame.
    std::span<const Touch> touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }

    // Whether the device has a touch screen (the host asks SDL); desktop mice say false.
    bool touchSupported() const { return touchSupported_; }
    void SetTouchSupported(bool supported) { touchSupported_ = supported; }

private:
    // Per-finger bookkeeping of the frame, parallel to touches_.
    struct FingerFrame {
        glm::vec2 startPosition{0.0f};  // where the touch stood when the frame began
        bool transitioned = false;      // went down, up or was cancelled this frame
    };

    // Applies the event to this frame; false when it must wait for the next frame.
    bool ApplyMouse(const InputEvent& event);
    bool ApplyFinger(const InputEvent& event);
    int FindTouch(std::int64_t fingerId) const;
    void DropFinishedTouches();

    std::vector<InputEvent> queue_;
    std::vector<Touch> touches_;
    std::vector<FingerFrame> fingerFrames_;

    enum class PointerOwner : std::uint8_t { None, Mouse, Finger };
    PointerOwner owner_ = PointerOwner::None;
    std::int64_t ownerFingerId_ = 0;
    bool pointerDown_ = false;
    bool pointerHeld_ = false;
    bool pointerUp_ = false;
    bool pointerTransitioned_ = false;
    glm::vec2 pointerPosition_{0.0f};
    bool touchSupported_ = false;
};

}  // namespace platform
