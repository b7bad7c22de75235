// A scratch folder for one fuzzing process, removed at its exit: in memory where the system has
// such a folder, since the store syncs every commit.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace ballroute::fuzz {

inline const std::filesystem::path& ScratchFolder() {
    struct Folder {
        std::filesystem::path path = (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                                : std::filesystem::temp_directory_path()) /
                                     ("ballroute-fuzz-" + std::to_string(::getpid()));
        Folder() {
            std::filesystem::remove_all(path);
            std::filesystem::create_directories(path);
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

}  // namespace ballroute::fuzz
