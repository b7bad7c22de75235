// Keeps a settings file, or the log beside it, under a name of its own (`file.<label>-<UTC
// time>`, with a counter if that name is taken), so that the player's data is never lost when
// the store cannot use it as it is.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace platform {

// Renames a damaged `file` to `file.damaged-<time>` and returns the new path, so that a fresh
// one can take its place. SQLite's companion files (-wal, -shm, -journal) move along under the
// matching name: a log left behind would be replayed into the fresh database.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& error);

// Copies `file` alone, synced to the disk, to `file.<label>-<time>` and returns the copy's path.
std::filesystem::path CopyAside(const std::filesystem::path& file, std::string_view label, std::error_code& error);

// Renames the write-ahead log beside `file` (-wal, with its -shm index) to `file.<label>-<time>`
// with the same suffixes, so that SQLite no longer finds it; returns the log's new path.
std::filesystem::path MoveLogAside(const std::filesystem::path& file, std::string_view label, std::error_code& error);

// On failure of any of them `error` is set and the returned path is empty.

}  // namespace platform
