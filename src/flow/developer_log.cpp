#include "flow/developer_log.h"

#include <algorithm>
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
    std::string& log = debugText->text;
    log += LocalTimeOfDay() + " - " + message + "\n";
    // The oldest lines go first; a single line longer than the whole log keeps its end.
    std::size_t lines = static_cast<std::size_t>(std::count(log.begin(), log.end(), '\n'));
    std::size_t drop = 0;
    while (lines > kMaxLines || log.size() - drop > kMaxCharacters) {
        const std::size_t end = log.find('\n', drop);
        if (end == std::string::npos || end + 1 == log.size()) {
            drop = log.size() - std::min(log.size(), kMaxCharacters);
            break;
        }
        drop = end + 1;
        --lines;
    }
    log.erase(0, drop);
}

}  // namespace ballroute
