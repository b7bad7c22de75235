/*
 * Decides whether a button reacts, picks its tint from that, and runs its named handlers through
 * the CanvasSystem's registry.
 */
#include "platform/canvas/button.h"

#include "platform/canvas/canvas_group.h"
#include "platform/canvas/canvas_system.h"
#include "platform/core/game_object.h"

namespace platform {

bool Button::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // Walks from the button's own object to the root. A group's own interactable flag counts
    // before ignoreParentGroups ends the walk, so such a group can still block the button.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
        if (!group) continue;
        if (!group->interactable) return false;
        if (group->ignoreParentGroups) break;
    }
    return true;
}

glm::vec4 Button::tint() const {
    if (!IsInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    auto* canvas = engine().FindSystem<CanvasSystem>();
    return canvas && canvas->handlers().Invoke(onClick, *this);
}

void Button::PointerDown() {
    auto* canvas = engine().FindSystem<CanvasSystem>();
    if (canvas && !onPointerDown.empty()) canvas->handlers().Invoke(onPointerDown, *this);
}

// Does not ask IsInteractable, so a held control still gets its release when it was disabled
// during the press.
void Button::PointerUp() {
    auto* canvas = engine().FindSystem<CanvasSystem>();
    if (canvas && !onPointerUp.empty()) canvas->handlers().Invoke(onPointerUp, *this);
}

}  // namespace platform
