/*
 * Moves or copies files to a name made of the old one, a label and the UTC time. The three public
 * functions take that name from FreeName, which also checks it with each companion suffix, so that
 * companions can follow under the same stem. Errors come back through the caller's error code,
 * with no exception for a failed rename or copy.
 */
#include "platform/store/move_aside.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <ctime>
#include <string>

namespace platform {
namespace {

constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// Anything at the path, even a dangling link or an entry we may not inspect, counts.
bool Occupied(const std::filesystem::path& path) {
    std::error_code ignored;
    // symlink_status does not follow links, and on a failure such as a denied permission it gives
    // a type other than not_found, so the name counts as taken.
    return std::filesystem::symlink_status(path, ignored).type() != std::filesystem::file_type::not_found;
}

// Precise to the second only, so two calls within one second get the same stamp; FreeName's
// counter tells them apart.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
    return text.data();
}

// A name not taken by the file or any of its companions.
std::filesystem::path FreeName(const std::filesystem::path& file, std::string_view label) {
    const std::string base = "." + std::string(label) + "-" + UtcStamp();
    // The first try has no counter, the next ones end in -2, -3 and so on.
    for (int attempt = 1;; ++attempt) {
        const std::filesystem::path candidate =
            WithSuffix(file, attempt == 1 ? base : base + "-" + std::to_string(attempt));
        bool taken = Occupied(candidate);
        // A rename silently replaces an existing target, so a leftover companion under the new
        // name would be lost.
        for (const char* suffix : kCompanionSuffixes) taken = taken || Occupied(WithSuffix(candidate, suffix));
        if (!taken) return candidate;
    }
}

// The copy must outlast a power cut that follows the replay it guards against.
void Sync(const std::filesystem::path& file, std::error_code& error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // errno is stored before close can change it.
    if (fd < 0 || ::fsync(fd) != 0) error.assign(errno, std::generic_category());
    if (fd >= 0) ::close(fd);
}

}  // namespace

std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& error) {
    const std::filesystem::path aside = FreeName(file, "damaged");
    // The file goes first: if it cannot be moved, its companions still stand beside it and nothing
    // has changed.
    std::filesystem::rename(file, aside, error);
    if (error) return {};
    for (const char* suffix : kCompanionSuffixes) {
        const std::filesystem::path companion = WithSuffix(file, suffix);
        // Companions are optional, and renaming a missing one would report an error.
        if (!Occupied(companion)) continue;
        std::filesystem::rename(companion, WithSuffix(aside, suffix), error);
        if (error) return {};
    }
    return aside;
}

std::filesystem::path CopyAside(const std::filesystem::path& file, std::string_view label, std::error_code& error) {
    const std::filesystem::path copy = FreeName(file, label);
    std::filesystem::copy_file(file, copy, error);
    if (!error) Sync(copy, error);
    if (!error) return copy;
    // A separate code, so that the clean-up does not overwrite the reason the copy failed.
    std::error_code ignored;
    std::filesystem::remove(copy, ignored);
    return {};
}

std::filesystem::path MoveLogAside(const std::filesystem::path& file, std::string_view label, std::error_code& error) {
    const std::filesystem::path aside = FreeName(file, label);
    const std::filesystem::path log = WithSuffix(aside, "-wal");
    // The database itself stays in place. A missing log is a failure here, while a missing index
    // is not.
    std::filesystem::rename(WithSuffix(file, "-wal"), log, error);
    if (error) return {};
    // The index describes the log it was built from; it goes with it.
    if (const std::filesystem::path index = WithSuffix(file, "-shm"); Occupied(index))
        std::filesystem::rename(index, WithSuffix(aside, "-shm"), error);
    return error ? std::filesystem::path() : log;
}

}  // namespace platform
