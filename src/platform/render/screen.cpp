/*
 * Finds an engine's Screen, or lends one default-sized static that all callers share.
 */
#include "platform/render/screen.h"

namespace platform {

const Screen& Screen::Of(const Engine& engine) {
    static const Screen fallback;
    const Screen* installed = engine.FindSystem<Screen>();
    return installed ? *installed : fallback;
}

}  // namespace platform
