// A pressable interface element. A press that starts and ends on the button clicks it, which
// runs the handler that onClick names in the canvas's handler registry (the content binds
// handlers by name: "GameManager.OnGoButtonPressed"). onPointerDown runs when a press starts on
// the button and onPointerUp when that press ends, wherever it ends (for controls that are held).
// The graphic on the same object is tinted while the button is held or not interactable.
#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "platform/core/component.h"

namespace platform {

class Button final : public Component {
public:
    bool interactable = true;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::string onClick;
    std::string onPointerDown;
    std::string onPointerUp;

    template <class V>
    void fields(V& v) {
        v("interactable", interactable);
        v("normalColor", normalColor);
        v("pressedColor", pressedColor);
        v("disabledColor", disabledColor);
        v("onClick", onClick);
        v("onPointerDown", onPointerDown);
        v("onPointerUp", onPointerUp);
    }

    // Interactable itself, active, and inside no group that turns interaction off.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }
    // The tint of the graphic on this object.
    glm::vec4 tint() const;
    // Runs the handler if the button is interactable; the automation driver presses named
    // buttons through this. False when nothing ran (not interactable, or no such handler).
    bool Click();
    // The press handlers; nothing runs for an empty name.
    void PointerDown();
    void PointerUp();

private:
    friend class CanvasSystem;
    bool pressed_ = false;
};

}  // namespace platform
