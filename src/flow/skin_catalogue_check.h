// The faults of the skin catalogues that the game does not guard against at play time: a
// catalogue field of the game manager that names none, a catalogue template whose root carries no
// SkinCatalogue or one of the wrong kind, a catalogue with no default entry (none at all, or a
// default that is only announced), and entries of another kind, without a material, with a
// negative price or with an icon sprite that does not exist. Each error names the catalogue's file
// and the JSON path of the fault. The content checker runs it on the main scene, and so does the
// game before it starts.
#pragma once

#include <string_view>
#include <vector>

#include "platform/resources/content_error.h"
#include "skins/skin_controller.h"

namespace platform {
class Resources;
class TemplateRef;
}  // namespace platform

namespace ballroute {

// The catalogues of the game manager in the scene template at scenePath; none when there is no
// such scene or it has no game manager (the template check reports a scene that does not load).
std::vector<platform::ContentError> CheckSkinCatalogues(platform::Resources& resources, std::string_view scenePath);

// One catalogue, which must hold skins of the given kind; field and sceneFile name the game
// manager's field that points at it, for a catalogue that is not there.
std::vector<platform::ContentError> CheckSkinCatalogue(const platform::TemplateRef& catalogue,
                                                       SkinController::SkinType type, std::string_view field,
                                                       std::string_view sceneFile);

}  // namespace ballroute
