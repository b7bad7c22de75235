// A new, empty folder under the system's temporary folder, removed with all it holds when this
// goes: the stored settings of the tools' game runs, which no player's progress may see.
#pragma once

#include <filesystem>
#include <string_view>

namespace ballroute {

class ScratchFolder {
public:
    // Throws std::filesystem::filesystem_error when no folder can be made.
    explicit ScratchFolder(std::string_view prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace ballroute
