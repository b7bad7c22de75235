#include "flow/developer_log.h"

#include <array>
#include <ctime>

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

void DeveloperLog::WriteToDebugText(const std::string& message) {
    if (!enableDebugText || !debugText) return;
    debugText->text += LocalTimeOfDay() + " - " + message + "\n";
}

}  // namespace ballroute
