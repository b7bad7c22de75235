// A WebGL 2 context (OpenGL ES 3.0 to the renderer) on the page's canvas, made current. The
// canvas's backing store follows its size on the page times the screen's pixel ratio, so that a
// phone's screen is drawn at its own resolution.
#pragma once

#include <string>

namespace platform {

class WebGlCanvas {
public:
    // selector: the canvas's CSS selector, e.g. "#canvas". Throws std::runtime_error when the
    // browser offers no WebGL 2 context: there is no silent fallback to drawing nothing.
    explicit WebGlCanvas(std::string selector);
    ~WebGlCanvas();
    WebGlCanvas(const WebGlCanvas&) = delete;
    WebGlCanvas& operator=(const WebGlCanvas&) = delete;

    // Resizes the backing store to the canvas's size on the page; true when it changed.
    bool FitToPage();
    // Pixels the context draws into.
    void DrawableSize(int& width, int& height) const;
    // Drawable pixels per CSS pixel of the page (where touch and mouse events are measured).
    double pixelsPerCssPixel() const;
    const std::string& selector() const { return selector_; }
    const std::string& rendererName() const { return rendererName_; }

private:
    std::string selector_;
    int context_ = 0;
    std::string rendererName_;
};

}  // namespace platform
