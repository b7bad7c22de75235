/*
 * Owns a WebGL 2 context on the canvas that the selector names, and keeps the canvas's pixel size
 * in step with its size on the page. The constructor fits the canvas, creates the context and
 * makes it current. FitToPage can be called again later and tells whether the size changed.
 */
#include "platform/web/webgl_canvas.h"

#include <emscripten/html5.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {

WebGlCanvas::WebGlCanvas(std::string selector) : selector_(std::move(selector)) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // Phones resolve the canvas's multisampling on chip; where the browser declines it the
    // picture is only less smooth.
    attributes.antialias = EM_TRUE;
    attributes.premultipliedAlpha = EM_FALSE;
    // The browser may swap buffers rather than copy them: each frame draws the whole picture.
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    // Fitted before the context exists, so that its first drawing buffer already has the right
    // size.
    FitToPage();
    context_ = emscripten_webgl_create_context(selector_.c_str(), &attributes);
    // Valid handles are positive; zero or a negative value is an error code.
    if (context_ <= 0)
        throw std::runtime_error("cannot create a WebGL 2 context on " + selector_ + " (error " +
                                 std::to_string(context_) + ")");
    emscripten_webgl_make_context_current(context_);
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    rendererName_ = name ? name : "unknown";
}

WebGlCanvas::~WebGlCanvas() {
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

// The floor of 1 keeps a page zoomed out to a ratio of 0.5 from being drawn at half its CSS size.
double WebGlCanvas::pixelsPerCssPixel() const { return std::max(emscripten_get_device_pixel_ratio(), 1.0); }

bool WebGlCanvas::FitToPage() {
    double cssWidth = 0.0, cssHeight = 0.0;
    if (emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS)
        return false;
    const double ratio = pixelsPerCssPixel();
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    int currentWidth = 0, currentHeight = 0;
    DrawableSize(currentWidth, currentHeight);
    // Setting a canvas's size clears it even when the numbers are the same, so an unchanged size
    // is left alone. For example, 411.5 CSS pixels at ratio 2 give 823.
    if (width == currentWidth && height == currentHeight) return false;
    emscripten_set_canvas_element_size(selector_.c_str(), width, height);
    return true;
}

void WebGlCanvas::DrawableSize(int& width, int& height) const {
    // Zeroed first so that a failed query still leaves defined values. FitToPage asks for at least
    // 1 by 1, so zeros never pass for a fitted canvas.
    width = height = 0;
    emscripten_get_canvas_element_size(selector_.c_str(), &width, &height);
}

}  // namespace platform
