/*
 * Checks a picture's byte count against its dimensions, then writes it as an eight-bit RGBA PNG.
 */
#include "platform/render/pixel_image.h"

#include <stdexcept>

#include <stb/stb_image_write.h>

namespace platform {

void SavePng(const PixelImage& image, const std::filesystem::path& file) {
    // stb gets only a pointer and trusts the dimensions, so the buffer must hold exactly four
    // bytes a pixel.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        throw std::runtime_error("cannot write " + file.string() + ": the image is empty");
    if (stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0)
        throw std::runtime_error("cannot write " + file.string());
}

}  // namespace platform
