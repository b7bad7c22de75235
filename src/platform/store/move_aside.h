// Sets a damaged file aside, kept for the player, so that a fresh one can take its place.
#pragma once

#include <filesystem>
#include <system_error>

namespace platform {

// Renames `file` to `file.damaged-<UTC time>` (with a counter if that name is taken) and
// returns the new path. SQLite's companion files (-wal, -shm, -journal) move along under the
// matching name: a log left behind would be replayed into the fresh database. On failure
// `error` is set and the returned path is empty.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& error);

}  // namespace platform
