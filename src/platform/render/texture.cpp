/*
 * Holds texture pixels whose byte count is checked against size and format, both on creation and
 * on replacement.
 */
#include "platform/render/texture.h"

#include <stdexcept>

namespace platform {

namespace {

// Signs are tested before the casts, which would turn a negative size into a huge one. A 4 by 2
// Rgba8 texture needs exactly 32 bytes, an Alpha8 one 8.
void CheckSize(int width, int height, TextureFormat format, std::size_t bytes) {
    if (width <= 0 || height <= 0 ||
        bytes != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                     static_cast<std::size_t>(Texture::BytesPerTexel(format)))
        throw std::invalid_argument("texture pixels do not match its size");
}

}  // namespace

Texture::Texture(int width, int height, TextureFormat format, std::vector<std::uint8_t> pixels, std::string name)
    : name_(std::move(name)), width_(width), height_(height), format_(format), pixels_(std::move(pixels)) {}

std::shared_ptr<Texture> Texture::Create(int width, int height, TextureFormat format,
                                         std::vector<std::uint8_t> pixels, std::string name) {
    CheckSize(width, height, format, pixels.size());
    return std::shared_ptr<Texture>(new Texture(width, height, format, std::move(pixels), std::move(name)));
}

void Texture::SetPixels(int width, int height, std::vector<std::uint8_t> pixels) {
    // Checked before any member changes, so a throw leaves the old pixels, size and version
    // together.
    CheckSize(width, height, format_, pixels.size());
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    ++version_;
}

}  // namespace platform
