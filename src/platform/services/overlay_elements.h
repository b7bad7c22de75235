// The interface pieces of the desktop services' overlays (privacy text, placeholder video,
// review card), made from the canvas components at run time so that the services need no
// content files. Every piece is placed by the fractions of its parent's rectangle it spans.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/canvas/button.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace platform {

struct OverlayRect {
    glm::vec2 min{0.0f};  // bottom left, as fractions of the parent (y up)
    glm::vec2 max{1.0f};  // top right
};

// A root canvas drawn over the game's, kept across scene loads (the services outlive scenes).
GameObject& MakeOverlayCanvas(Scene& scene, std::string name, int sortingOrder);
// A plain rectangle; it takes the pointer, so a full-screen one keeps presses from the game.
Image& AddOverlayImage(GameObject& parent, std::string name, const OverlayRect& rect, const glm::vec4& color);
// A white text that the pointer passes through.
Text& AddOverlayText(GameObject& parent, std::string name, const OverlayRect& rect, std::string text,
                     float fontSize, TextAnchor alignment);
// A labelled button that runs the canvas handler named onClick.
Button& AddOverlayButton(GameObject& parent, std::string name, const OverlayRect& rect, std::string label,
                         std::string onClick);

}  // namespace platform
