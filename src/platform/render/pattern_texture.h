// Textures drawn in code from a few parameters, so that surfaces can wear a pattern without image
// files: content lists them in the asset catalogue under "textures" and materials name them.
//
//     "textures": { "Checker": { "pattern": "Checker", "color": "#FFFFFF", "accentColor": "#C8CCD4", "repeats": 4 } }
//
// Every pattern tiles: its left edge meets its right and its top its bottom, so a material's
// textureScale can repeat it without seams.
#pragma once

#include <array>
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "platform/render/texture.h"
#include "platform/resources/enum_names.h"
#include "platform/resources/field_range.h"

namespace platform {

enum class TexturePattern { Stripes, Checker, Dots, Waves, Grid, Marble, Diamonds };

constexpr auto EnumNames(TexturePattern) {
    return std::array{EnumName<TexturePattern>{TexturePattern::Stripes, "Stripes"},
                      EnumName<TexturePattern>{TexturePattern::Checker, "Checker"},
                      EnumName<TexturePattern>{TexturePattern::Dots, "Dots"},
                      EnumName<TexturePattern>{TexturePattern::Waves, "Waves"},
                      EnumName<TexturePattern>{TexturePattern::Grid, "Grid"},
                      EnumName<TexturePattern>{TexturePattern::Marble, "Marble"},
                      EnumName<TexturePattern>{TexturePattern::Diamonds, "Diamonds"}};
}

struct PatternTexture {
    TexturePattern pattern = TexturePattern::Stripes;
    int size = 128;  // texels along each side
    glm::vec4 color{1.0f};
    glm::vec4 accentColor{0.0f, 0.0f, 0.0f, 1.0f};
    int repeats = 4;         // pattern periods across the texture
    float accentShare = 0.5f;  // how much of each period the accent covers, 0..1

    template <class V>
    void fields(V& v) {
        v("pattern", pattern);
        v("size", size, Range(8, 1024));
        v("color", color);
        v("accentColor", accentColor);
        v("repeats", repeats, Range(1, 64));
        v("accentShare", accentShare, Range(0.0f, 1.0f));
    }
};

// The accent's coverage of one point, 0..1, with u and v in [0, 1) across the whole texture.
float PatternCoverage(const PatternTexture& pattern, float u, float v);
std::shared_ptr<Texture> MakePatternTexture(const PatternTexture& pattern, std::string name = {});

}  // namespace platform
