#include "platform/store/pending_log.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

namespace platform {
namespace {

// The database header's first bytes, and where its write and read format versions sit:
// 2 and 2 in write-ahead log mode, 1 and 1 with a rollback journal.
constexpr char kDatabaseMagic[] = "SQLite format 3";
constexpr std::size_t kFormatVersionsAt = 18;
constexpr unsigned char kWriteAheadLogVersion = 2;
// A write-ahead log shorter than its header holds no frames; SQLite ignores it.
constexpr std::uintmax_t kWriteAheadLogHeaderSize = 32;
// A journal SQLite would roll back starts with this; a zeroed or truncated one does not.
constexpr std::array<unsigned char, 8> kJournalMagic = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// The first bytes of a regular file, fewer if it is shorter; empty if it cannot be read.
template <std::size_t N>
std::size_t ReadStart(const std::filesystem::path& file, std::array<unsigned char, N>& bytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return 0;
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(N));
    return static_cast<std::size_t>(in.gcount());
}

bool IsDatabase(const std::filesystem::path& file, std::array<unsigned char, 20>& header) {
    return ReadStart(file, header) == header.size() &&
           std::memcmp(header.data(), kDatabaseMagic, sizeof kDatabaseMagic) == 0;
}

bool HasWriteAheadLog(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path log = WithSuffix(file, "-wal");
    return std::filesystem::is_regular_file(log, error) &&
           std::filesystem::file_size(log, error) >= kWriteAheadLogHeaderSize && !error;
}

bool HasHotJournalHeader(const std::filesystem::path& file) {
    std::array<unsigned char, kJournalMagic.size()> start{};
    return ReadStart(WithSuffix(file, "-journal"), start) == start.size() && start == kJournalMagic;
}

bool InWriteAheadLogMode(const std::array<unsigned char, 20>& header) {
    return header[kFormatVersionsAt] == kWriteAheadLogVersion && header[kFormatVersionsAt + 1] == kWriteAheadLogVersion;
}

}  // namespace

bool KeepsWriteAheadLog(const std::filesystem::path& file) {
    std::array<unsigned char, 20> header{};
    return IsDatabase(file, header) && InWriteAheadLogMode(header);
}

PendingLog FindPendingLog(const std::filesystem::path& file) {
    // Without a database to replay into, SQLite discards a log (or the file is set aside whole,
    // its companions with it, as damaged).
    std::array<unsigned char, 20> header{};
    if (!IsDatabase(file, header)) return PendingLog::None;
    if (HasWriteAheadLog(file)) return InWriteAheadLogMode(header) ? PendingLog::Replayable : PendingLog::ForeignWriteAheadLog;
    return HasHotJournalHeader(file) ? PendingLog::Replayable : PendingLog::None;
}

}  // namespace platform
