// The root of a theme template: decoration placed around a level, which may restyle the floor
// and recolour the sequence markers while it is shown. A theme is a child of its level and dies
// with it.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"

namespace platform {
class MeshRenderer;
}

namespace ballroute {

class ThemeController final : public platform::Component {
public:
    bool hideFloor = false;
    bool overrideFloorColor = false;
    bool overrideFloorMaterial = false;
    glm::vec4 floorColor{1.0f};
    std::shared_ptr<platform::Material> floorMaterial;
    glm::vec4 sequenceSpritesColor{1.0f, 0.0f, 0.0f, 1.0f};
    // With hideFloor, the pieces that stand in for the floor: each takes the level's floor colour
    // shaded by its own material's colour, so the floor keeps the scheme's contrast.
    std::vector<platform::Ref<platform::MeshRenderer>> floorPieces;
    // Theme pieces that the end sequence slides out of the way.
    platform::Ref<platform::Transform> endSequenceMoveRight;
    platform::Ref<platform::Transform> endSequenceMoveLeft;

    template <class V>
    void fields(V& v) {
        v("hideFloor", hideFloor);
        v("overrideFloorColor", overrideFloorColor);
        v("overrideFloorMaterial", overrideFloorMaterial);
        v("floorColor", floorColor);
        v("floorMaterial", floorMaterial);
        v("sequenceSpritesColor", sequenceSpritesColor);
        v("endSequenceMoveRight", endSequenceMoveRight);
        v("endSequenceMoveLeft", endSequenceMoveLeft);
        v("floorPieces", floorPieces);
    }

    // Applies the theme's floor settings to the level floor (none: nothing to restyle). The
    // material override goes on the renderer, the tint on the renderer's own material instance,
    // so the shared floor material stays as it is.
    void InitTheme(platform::MeshRenderer* floor);

    // The colours the floor shows under this theme when the level's floor has levelFloorColor.
    std::vector<glm::vec4> FloorColors(const glm::vec4& levelFloorColor) const;

private:
    // Each floor piece's own shade, taken before the first tint replaces its material's colour.
    std::vector<glm::vec4> PieceShades() const;
    std::vector<glm::vec4> pieceShades_;
};

}  // namespace ballroute
