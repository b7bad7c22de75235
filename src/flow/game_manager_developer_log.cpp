// The developer log: an on-screen text that the ad controller and the reward handling write to,
// one line per call or event, when the scene enables it. It is never trimmed.
#include <array>
#include <ctime>

#include "flow/game_manager.h"
#include "platform/canvas/text.h"

namespace ballroute {
namespace {

// The wall-clock time of day in the locale's long form.
std::string LocalTimeOfDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 64> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%X", &local);
    return std::string(text.data(), length);
}

}  // namespace

void GameManager::WriteToDebugText(const std::string& message) {
    if (!enableDebugText || !debugText) return;
    debugText->text += LocalTimeOfDay() + " - " + message + "\n";
}

}  // namespace ballroute
