// The size of the surface the game draws to, in pixels. Screen points throughout the engine
// (pointer, touches, canvas, cameras) are in these pixels with the origin at the top left and
// y pointing down.
//
// The host keeps it current (window resizes); headless it holds the size the host was given,
// so cameras and the canvas compute the same screen points with or without a window.
#pragma once

#include "platform/core/engine.h"

namespace platform {

class Screen final : public EngineSystem {
public:
    // The desktop window's default: portrait, half of a 1080 x 1920 phone.
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    Screen() = default;
    Screen(int width, int height) { SetSize(width, height); }

    int width() const { return width_; }
    int height() const { return height_; }
    float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }
    // Sizes below one pixel are raised to one.
    void SetSize(int width, int height) {
        width_ = width < 1 ? 1 : width;
        height_ = height < 1 ? 1 : height;
    }

    // The installed screen of an engine, or a default-sized one when the host installed none.
    static const Screen& Of(const Engine& engine);

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
};

}  // namespace platform
