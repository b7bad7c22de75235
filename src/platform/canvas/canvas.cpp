/*
 * Fits a canvas to the screen. The canvas registers with the CanvasSystem while enabled;
 * scaleFactor turns the screen size into pixels per canvas unit, and size and PlaceRoot build on
 * it. Without a system the reference resolution stands in for the screen.
 */
#include "platform/canvas/canvas.h"

#include <cmath>

#include "platform/canvas/canvas_system.h"
#include "platform/core/game_object.h"

namespace platform {

void Canvas::OnEnable() {
    if (auto* system = engine().FindSystem<CanvasSystem>()) system->Register(*this);
}

void Canvas::OnDisable() {
    if (system_) system_->Unregister(*this);
}

float Canvas::scaleFactor() const {
    const glm::vec2 screen = system_ ? glm::vec2(system_->screenSize()) : referenceResolution;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
        return 1.0f;
    if (matchWidthOrHeight <= 0.0f) return screen.x / referenceResolution.x;
    if (matchWidthOrHeight >= 1.0f) return screen.y / referenceResolution.y;
    // Blending logarithms treats doubling and halving as opposites: at twice the reference width,
    // half its height and a match of 0.5, 1 and -1 average to 0, a factor of 1. A plain average
    // would give 1.25.
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

glm::vec2 Canvas::size() const {
    const glm::vec2 screen = system_ ? glm::vec2(system_->screenSize()) : referenceResolution;
    // In canvas units: a 1920 x 1080 screen at factor 2 is 960 x 540.
    return screen / scaleFactor();
}

bool Canvas::isRoot() const {
    // Starts at the parent, since the canvas would otherwise find itself.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::PlaceRoot() {
    const glm::vec2 screen = system_ ? glm::vec2(system_->screenSize()) : referenceResolution;
    const float s = scaleFactor();
    const glm::vec3 position{0.5f * screen, 0.0f};
    // The negative y scale flips the vertical axis between canvas and screen.
    const glm::vec3 scale{s, -s, 1.0f};
    Transform& t = transform();
    // Each setter runs only on a difference, so repeated calls with an unchanged screen leave the
    // transform alone.
    if (t.position() != position) t.SetPosition(position);
    if (t.localScale() != scale) t.SetLocalScale(scale);
    if (t.localRotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace platform
