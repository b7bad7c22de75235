#include "platform/web/web_vibration_device.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "platform/haptics/haptics.h"

namespace {

EM_JS(int, web_can_vibrate, (), { return typeof navigator.vibrate === 'function' ? 1 : 0; });
// False when the browser refused (no touch on the page yet, or vibration turned off).
EM_JS(int, web_vibrate, (int milliseconds), { return navigator.vibrate(milliseconds) ? 1 : 0; });

// Below this a pulse is too weak to be worth a buzz of a single-strength motor.
constexpr float kFeltStrength = 0.05f;

}  // namespace

namespace platform {

std::unique_ptr<WebVibrationDevice> WebVibrationDevice::Open() {
    if (!web_can_vibrate()) return nullptr;
    return std::unique_ptr<WebVibrationDevice>(new WebVibrationDevice());
}

bool WebVibrationDevice::Rumble(float low, float high, int milliseconds) {
    if (std::max(low, high) < kFeltStrength || milliseconds <= 0) return false;
    return web_vibrate(milliseconds) != 0;
}

// The browser's default device: its vibration API, where it has one.
std::unique_ptr<Haptics> Haptics::OpenDefault() { return std::make_unique<Haptics>(WebVibrationDevice::Open()); }

}  // namespace platform
