// What lies beside a settings file that SQLite would replay into it on opening. SQLite pairs a
// file with its write-ahead log (-wal) or rollback journal (-journal) by name alone: nothing in
// either ties it to its file (a log's salts and checksums only make its frames agree with its own
// header), so another store's log left under that name would silently replace the progress.
#pragma once

#include <filesystem>

namespace platform {

enum class PendingLog {
    None,
    // A write-ahead log beside a file whose header says it keeps none: it cannot be the file's.
    ForeignWriteAheadLog,
    // A write-ahead log beside a file that keeps one, or a rollback journal with its header: the
    // file's own unfinished writes after a crash, or another store's; nothing tells them apart.
    Replayable,
};

PendingLog FindPendingLog(const std::filesystem::path& file);

// The file's header says it keeps a write-ahead log (earlier builds of the game did).
bool KeepsWriteAheadLog(const std::filesystem::path& file);

}  // namespace platform
