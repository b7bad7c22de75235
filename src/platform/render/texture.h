// A texture asset: CPU pixels that the renderer uploads on first use and again after an edit.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gpu_resource.h"

namespace platform {

enum class TextureFormat {
    Rgba8,  // colour with straight alpha
    Alpha8, // one coverage channel (glyph atlases, masks), drawn as white with that alpha
};

class Texture {
public:
    // pixels holds width * height texels, rows from the top.
    static std::shared_ptr<Texture> Create(int width, int height, TextureFormat format,
                                           std::vector<std::uint8_t> pixels, std::string name = {});
    static int BytesPerTexel(TextureFormat format) { return format == TextureFormat::Rgba8 ? 4 : 1; }

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Replaces the pixels (same size and format rules as Create).
    void SetPixels(int width, int height, std::vector<std::uint8_t> pixels);

    // Linear filtering with mipmaps by default; repeat wraps texture coordinates beyond 0..1.
    bool smooth = true;
    bool repeat = false;

    unsigned version() const { return version_; }
    GpuSlot& gpu() const { return gpu_; }

private:
    Texture(int width, int height, TextureFormat format, std::vector<std::uint8_t> pixels, std::string name);

    std::string name_;
    int width_;
    int height_;
    TextureFormat format_;
    std::vector<std::uint8_t> pixels_;
    unsigned version_ = 1;
    mutable GpuSlot gpu_;
};

}  // namespace platform
