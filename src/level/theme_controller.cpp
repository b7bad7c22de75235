/*
 * Restyles the level floor for a theme, either by hiding it and tinting the pieces that replace it
 * or by overriding its material and colour. InitTheme applies this to the renderers, while
 * FloorColors works out the resulting colours without changing them. Both take piece shades from
 * pieceShades_ once InitTheme has filled it.
 */
#include "level/theme_controller.h"

#include "platform/render/mesh_renderer.h"

namespace ballroute {
namespace {

glm::vec4 ShadeOf(const glm::vec4& floorColor, const glm::vec4& pieceColor) {
    return glm::vec4(glm::vec3(floorColor) * glm::vec3(pieceColor), floorColor.a);
}

}  // namespace

void ThemeController::InitTheme(platform::MeshRenderer* floor) {
    if (!floor) return;
    if (hideFloor) {
        // Read before the tint below overwrites the piece colours: shade 0.5 on floor 0.8 gives
        // 0.4, and rereading that on a second call would give 0.32.
        if (pieceShades_.empty()) pieceShades_ = PieceShades();
        const glm::vec4 levelFloor = floor->material().GetColor("_Color");
        for (std::size_t i = 0; i < floorPieces.size(); ++i)
            if (floorPieces[i]) floorPieces[i]->material().SetColor("_Color", ShadeOf(levelFloor, pieceShades_[i]));
        floor->SetEnabled(false);
        return;
    }
    floor->SetEnabled(true);
    if (overrideFloorMaterial) floor->sharedMaterial = floorMaterial;
    if (overrideFloorColor) floor->material().SetColor("_Color", floorColor);
}

// The colour is tested before the material because InitTheme sets it last, so it wins there too.
// The result is empty when the floor is hidden and no piece is live.
std::vector<glm::vec4> ThemeController::FloorColors(const glm::vec4& levelFloorColor) const {
    std::vector<glm::vec4> colors;
    if (hideFloor) {
        const std::vector<glm::vec4> shades = pieceShades_.empty() ? PieceShades() : pieceShades_;
        for (std::size_t i = 0; i < floorPieces.size(); ++i)
            if (floorPieces[i]) colors.push_back(ShadeOf(levelFloorColor, shades[i]));
    } else if (overrideFloorColor) {
        colors.push_back(floorColor);
    } else if (overrideFloorMaterial && floorMaterial) {
        colors.push_back(floorMaterial->GetColor("_Color"));
    } else {
        colors.push_back(levelFloorColor);
    }
    return colors;
}

std::vector<glm::vec4> ThemeController::PieceShades() const {
    std::vector<glm::vec4> shades;
    // A missing piece or material still gets an entry, which keeps indices in step with
    // floorPieces; white leaves the floor colour unchanged.
    for (const auto& piece : floorPieces)
        shades.push_back(piece && piece->sharedMaterial ? piece->sharedMaterial->GetColor("_Color") : glm::vec4(1.0f));
    return shades;
}

}  // namespace ballroute
