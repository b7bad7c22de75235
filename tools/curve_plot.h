// A small raster canvas for the level tools' plots: filled rectangles, lines, dots and text
// (DejaVu from the system's fonts, as the game's interface uses), drawn into an RGBA picture.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/pixel_image.h"

namespace platform {
class FontFace;
}

namespace ballroute {

class PlotCanvas {
public:
    // Throws std::runtime_error when the font cannot be read.
    PlotCanvas(int width, int height, glm::u8vec4 background);
    ~PlotCanvas();

    void Rect(glm::vec2 from, glm::vec2 to, glm::u8vec4 colour);
    // dash 0: solid; otherwise dash on, dash off, in pixels.
    void Line(glm::vec2 from, glm::vec2 to, float thickness, glm::u8vec4 colour, float dash = 0.0f);
    void Dot(glm::vec2 centre, float radius, glm::u8vec4 colour, bool hollow = false);
    // anchor: 0 left, 0.5 centred, 1 right of x; y is the baseline.
    void Text(const std::string& text, glm::vec2 at, float size, glm::u8vec4 colour, float anchor = 0.0f);
    float TextWidth(const std::string& text, float size) const;

    const platform::PixelImage& image() const { return image_; }

private:
    void Blend(int x, int y, glm::u8vec4 colour, float coverage);

    platform::PixelImage image_;
    std::unique_ptr<platform::FontFace> font_;
};

}  // namespace ballroute
