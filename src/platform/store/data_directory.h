// Where the game keeps what it writes for the player (the stored settings).
#pragma once

#include <filesystem>

namespace platform {

// $XDG_DATA_HOME/ballroute when that is set to an absolute path, else
// ~/.local/share/ballroute. Without $HOME the account's home directory is used.
std::filesystem::path DefaultDataDirectory();

}  // namespace platform
