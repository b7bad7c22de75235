/*
 * Turns the queued raw events into one frame's pointer and touch state. Push and CancelAll only
 * fill the queue; BeginFrame drops the touches that finished last frame, resets the per-frame
 * flags, then feeds events in order to ApplyMouse or ApplyFinger until one of them returns false.
 * Both share owner_, which decides who may move or release the pointer, and pointerTransitioned_,
 * which limits it to one change a frame. touches_ and fingerFrames_ are parallel, so they must
 * grow and shrink together.
 */
#include "platform/input/input.h"

namespace platform {

namespace {
// Enough for any real burst between two frames; the vectors only grow past it, never shrink.
constexpr std::size_t kQueueReserve = 64;
constexpr std::size_t kTouchReserve = 10;

bool IsFinished(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
}  // namespace

Input::Input() {
    queue_.reserve(kQueueReserve);
    touches_.reserve(kTouchReserve);
    fingerFrames_.reserve(kTouchReserve);
}

void Input::Push(const InputEvent& event) { queue_.push_back(event); }

// The cancels go through the queue, so touches and pointer keep their state until the next
// BeginFrame applies them. A pointer held by a finger needs no event of its own: that finger's
// cancel releases it.
void Input::CancelAll() {
    queue_.clear();
    for (const Touch& touch : touches_) {
        if (IsFinished(touch.phase)) continue;
        InputEvent cancel;
        cancel.type = InputEventType::FingerCancel;
        cancel.fingerId = touch.fingerId;
        cancel.position = touch.position;
        queue_.push_back(cancel);
    }
    if (owner_ == PointerOwner::Mouse) {
        // button keeps its default of 1; ApplyMouse ignores a release of any other button.
        InputEvent up;
        up.type = InputEventType::MouseUp;
        up.position = pointerPosition_;
        queue_.push_back(up);
    }
}

// Compacts in place and keeps the order: phases Ended, Moved, Began leave the last two at indices
// 0 and 1. fingerFrames_ is only cut to length, because BeginFrame rewrites every entry right
// after.
void Input::DropFinishedTouches() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (IsFinished(touches_[i].phase)) continue;
        touches_[kept] = touches_[i];
        ++kept;
    }
    touches_.resize(kept);
    fingerFrames_.resize(kept);
}

void Input::BeginFrame(Engine&) {
    DropFinishedTouches();
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        touches_[i].phase = TouchPhase::Stationary;
        fingerFrames_[i] = {touches_[i].position, false};
    }
    // pointerHeld_ is not reset here; it lasts until a release is applied.
    pointerDown_ = false;
    pointerUp_ = false;
    pointerTransitioned_ = false;

    std::size_t consumed = 0;
    for (; consumed < queue_.size(); ++consumed) {
        const InputEvent& event = queue_[consumed];
        if (event.synthetic) continue;
        const bool isMouse = event.type == InputEventType::MouseDown || event.type == InputEventType::MouseUp ||
                             event.type == InputEventType::MouseMotion;
        // The first event that must wait also holds back everything behind it, other fingers
        // included, so order is kept. Mouse down, up, down queued together take three frames, one
        // transition each.
        if (!(isMouse ? ApplyMouse(event) : ApplyFinger(event))) break;
    }
    // Ignored events count as consumed; the one that had to wait stays at the front and is tried
    // first next frame.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(consumed));

    for (std::size_t i = 0; i < touches_.size(); ++i) {
        Touch& touch = touches_[i];
        // Several motions add up to one delta: a held finger going from x 10 to 12 to 15 reports 5
        // and becomes Moved. Began, Ended and Canceled keep their phase even when the finger
        // moved.
        touch.deltaPosition = touch.position - fingerFrames_[i].startPosition;
        if (touch.phase == TouchPhase::Stationary && touch.deltaPosition != glm::vec2(0.0f))
            touch.phase = TouchPhase::Moved;
    }
}

bool Input::ApplyMouse(const InputEvent& event) {
    switch (event.type) {
        case InputEventType::MouseMotion:
            if (owner_ != PointerOwner::Finger) pointerPosition_ = event.position;
            return true;
        case InputEventType::MouseDown:
            // A press while the pointer is already held is consumed, not delayed, so it does not
            // take over once the holder lets go.
            if (event.button != 1 || owner_ != PointerOwner::None) return true;
            if (pointerTransitioned_) return false;
            owner_ = PointerOwner::Mouse;
            pointerDown_ = pointerHeld_ = pointerTransitioned_ = true;
            pointerPosition_ = event.position;
            return true;
        default:  // MouseUp
            if (event.button != 1 || owner_ != PointerOwner::Mouse) return true;
            if (pointerTransitioned_) return false;
            owner_ = PointerOwner::None;
            pointerHeld_ = false;
            pointerUp_ = pointerTransitioned_ = true;
            pointerPosition_ = event.position;
            return true;
    }
}

int Input::FindTouch(std::int64_t fingerId) const {
    for (std::size_t i = 0; i < touches_.size(); ++i)
        if (touches_[i].fingerId == fingerId) return static_cast<int>(i);
    return -1;
}

bool Input::ApplyFinger(const InputEvent& event) {
    const int index = FindTouch(event.fingerId);
    if (event.type == InputEventType::FingerDown) {
        // A second down for a finger still held is swallowed; after a finish, the old touch must
        // first be dropped by the next BeginFrame.
        if (index >= 0) return !IsFinished(touches_[static_cast<std::size_t>(index)].phase);  // id reused: wait
        // The first finger takes the pointer; it waits a frame if the pointer just changed.
        const bool takesPointer = owner_ == PointerOwner::None;
        if (takesPointer && pointerTransitioned_) return false;
        touches_.push_back({event.fingerId, event.position, glm::vec2(0.0f), TouchPhase::Began});
        fingerFrames_.push_back({event.position, true});
        if (takesPointer) {
            owner_ = PointerOwner::Finger;
            ownerFingerId_ = event.fingerId;
            pointerDown_ = pointerHeld_ = pointerTransitioned_ = true;
            pointerPosition_ = event.position;
        }
        return true;
    }

    if (index < 0) return true;  // a finger we never saw go down
    Touch& touch = touches_[static_cast<std::size_t>(index)];
    FingerFrame& frame = fingerFrames_[static_cast<std::size_t>(index)];
    if (IsFinished(touch.phase)) return true;
    // Only the owning finger moves or releases the pointer. When it lifts, fingers still down do
    // not inherit it; the next press takes it.
    const bool ownsPointer = owner_ == PointerOwner::Finger && ownerFingerId_ == event.fingerId;
    if (event.type == InputEventType::FingerMotion) {
        touch.position = event.position;
        if (ownsPointer) pointerPosition_ = event.position;
        return true;
    }
    // FingerUp or FingerCancel
    if (frame.transitioned) return false;
    // The owner's flag covers the pointer too: if the pointer changed this frame and this finger
    // owns it, the change was its own press.
    touch.position = event.position;
    touch.phase = event.type == InputEventType::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
    frame.transitioned = true;
    if (ownsPointer) {
        owner_ = PointerOwner::None;
        pointerHeld_ = false;
        pointerUp_ = pointerTransitioned_ = true;
        pointerPosition_ = event.position;
    }
    return true;
}

}  // namespace platform
