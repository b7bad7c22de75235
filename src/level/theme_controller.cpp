#include "level/theme_controller.h"

#include "platform/render/mesh_renderer.h"

namespace ballroute {

void ThemeController::InitTheme(platform::MeshRenderer* floor) {
    if (!floor) return;
    if (hideFloor) {
        floor->SetEnabled(false);
        return;
    }
    floor->SetEnabled(true);
    if (overrideFloorMaterial) floor->sharedMaterial = floorMaterial;
    if (overrideFloorColor) floor->material().SetColor("_Color", floorColor);
}

}  // namespace ballroute
