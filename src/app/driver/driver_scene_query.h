// What the driver reads back from the scene: objects by name (shown or not), where they are on
// screen, and which interface panels, buttons and texts a player sees.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/engine.h"

namespace ballroute {

// The first object with this name, depth first over the roots, active or not.
platform::GameObject* FindAnyObject(const platform::Scene& scene, std::string_view name);

// The centre of an object on screen in fractions of the screen ((0, 0) top left): an interface
// element's rectangle, or a scene object's position through the first active camera.
std::optional<glm::vec2> ScreenPointOf(platform::Engine& engine, platform::GameObject& object);

// Names of the shown interface panels (objects named "panel...") and buttons, in tree order.
std::vector<std::string> ShownInterfaceNames(const platform::Scene& scene);
// Name and text of every shown interface text, in tree order.
std::vector<std::pair<std::string, std::string>> ShownTexts(const platform::Scene& scene);

}  // namespace ballroute
