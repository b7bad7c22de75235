// An interface image: a sprite of the atlas (or a plain rectangle when it names none), tinted by
// its colour, drawn whole, nine-sliced or partly filled.
#pragma once

#include <array>
#include <string>

#include "platform/canvas/graphic.h"
#include "platform/canvas/image_fill.h"
#include "platform/resources/enum_names.h"

namespace platform {

enum class ImageType { Simple, Sliced, Filled };
constexpr auto EnumNames(ImageType) {
    return std::array{EnumName<ImageType>{ImageType::Simple, "Simple"}, EnumName<ImageType>{ImageType::Sliced, "Sliced"},
                      EnumName<ImageType>{ImageType::Filled, "Filled"}};
}

class Image final : public Graphic {
public:
    std::string sprite;  // a name of the sprite atlas; empty: a plain rectangle
    ImageType imageType = ImageType::Simple;
    bool preserveAspect = false;  // fit the sprite's square inside the rectangle, centred
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    // Sliced: canvas units per sprite texel are 1 / this, so larger values give smaller corners.
    float pixelsPerUnitMultiplier = 1.0f;

    template <class V>
    void fields(V& v) {
        graphicFields(v);
        v("sprite", sprite);
        v("imageType", imageType);
        v("preserveAspect", preserveAspect);
        v("fillMethod", fillMethod);
        v("fillOrigin", fillOrigin);
        v("fillAmount", fillAmount);
        v("fillClockwise", fillClockwise);
        v("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
    }

    void Populate(CanvasSystem& canvas, const CanvasRect& rect, const glm::vec4& color,
                  std::vector<CanvasQuad>& out) override;
};

}  // namespace platform
