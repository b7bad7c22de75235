#include "platform/store/data_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace platform {
namespace {

// $HOME first, as every desktop program does; the password entry covers services started
// without one. Empty only if both are missing, which leaves the path relative to the
// working directory rather than failing.
std::filesystem::path HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    const long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(hint > 0 ? static_cast<std::size_t>(hint) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr)
        return found->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path DefaultDataDirectory() {
    constexpr const char* kAppFolder = "ballroute";
    // A relative XDG_DATA_HOME is invalid by the XDG rules and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr) {
        const std::filesystem::path base(xdg);
        if (base.is_absolute()) return base / kAppFolder;
    }
    return HomeDirectory() / ".local" / "share" / kAppFolder;
}

}  // namespace platform
