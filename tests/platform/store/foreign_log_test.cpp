// [SettingsStore] A log of unfinished writes beside settings.db that comes from another store
// (a restored backup next to an old log, files copied between devices) never costs the progress
// the file holds without a word: the log is set aside unreplayed where it cannot be ours, and
// where it could be, the file as it was is kept and the report says where.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/store/settings_store.h"
#include "temp_directory.h"

using platform::SettingsStore;
namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

fs::path WithSuffix(fs::path file, const char* suffix) { return file += suffix; }

struct Connection {
    explicit Connection(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK); }
    ~Connection() { sqlite3_close(db); }
    void Run(const char* sql) { EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db); }
    sqlite3* db = nullptr;
};

// Another player's store at level 3 with 16 coins.
void MakeOtherStore(const fs::path& dir) {
    SettingsStore store(dir);
    store.SetInt("LevelIndex", 3);
    store.SetInt("CoinCount", 16);
}

// The write-ahead log of another store, as a crash leaves it: its last writes not yet in its file.
std::string OtherStoresWriteAheadLog() {
    TempDirectory other;
    MakeOtherStore(other.path());
    const fs::path file = other.path() / SettingsStore::kFileName;
    Connection connection(file);
    connection.Run("PRAGMA journal_mode=WAL");
    connection.Run("PRAGMA wal_autocheckpoint=0");
    connection.Run("UPDATE settings SET value = value + 1");
    return ReadBytes(WithSuffix(file, "-wal"));
}

// The rollback journal of another store, as a crash in the middle of a write leaves it.
std::string OtherStoresRollbackJournal() {
    TempDirectory other;
    MakeOtherStore(other.path());
    const fs::path file = other.path() / SettingsStore::kFileName;
    Connection connection(file);
    connection.Run("PRAGMA journal_mode=DELETE");
    connection.Run("PRAGMA synchronous=OFF");
    connection.Run("BEGIN IMMEDIATE");
    connection.Run("UPDATE settings SET value = value + 1");
    std::string journal = ReadBytes(WithSuffix(file, "-journal"));
    connection.Run("ROLLBACK");
    return journal;
}

void ToWriteAheadLogMode(const fs::path& file) { Connection(file).Run("PRAGMA journal_mode=WAL"); }

bool HoldsOurProgress(const SettingsStore& store) {
    return store.GetInt("LevelIndex") == 29 && store.GetInt("CoinCount") == 412;
}

// Some file of `dir` that the report names and that opens as a store with our progress.
bool ReportNamesAKeptCopy(const fs::path& dir, const std::string& report) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename() == SettingsStore::kFileName || report.find(entry.path().string()) == std::string::npos)
            continue;
        TempDirectory copy;
        fs::copy_file(entry.path(), copy.path() / SettingsStore::kFileName);
        if (HoldsOurProgress(SettingsStore(copy.path()))) return true;
    }
    return false;
}

TEST(SettingsStoreForeignLog, TheProgressInTheFileIsKeptWhateverLogLiesBesideIt) {
    struct Case {
        const char* what;
        bool earlierBuildsFile;  // a store last written in write-ahead log mode
        const char* suffix;
        std::function<std::string()> log;
        bool setAsideUnreplayed;
    };
    const Case cases[] = {
        {"another store's write-ahead log", false, "-wal", OtherStoresWriteAheadLog, true},
        {"another store's write-ahead log beside an earlier build's store", true, "-wal", OtherStoresWriteAheadLog,
         false},
        {"another store's unfinished rollback journal", false, "-journal", OtherStoresRollbackJournal, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory dir;
        const fs::path file = dir.path() / SettingsStore::kFileName;
        {
            SettingsStore store(dir.path());
            store.SetInt("LevelIndex", 29);
            store.SetInt("CoinCount", 412);
        }
        if (c.earlierBuildsFile) ToWriteAheadLogMode(file);
        const std::string log = c.log();
        ASSERT_FALSE(log.empty());
        WriteBytes(WithSuffix(file, c.suffix), log);

        testing::internal::CaptureStderr();
        bool kept = false;
        {
            SettingsStore store(dir.path());
            const std::string report = testing::internal::GetCapturedStderr();
            ASSERT_TRUE(store.persistent()) << report;
            kept = HoldsOurProgress(store);
            if (!kept) {
                EXPECT_NE(report, "") << "the progress changed without a word";
                EXPECT_TRUE(ReportNamesAKeptCopy(dir.path(), report)) << report;
            }
            if (c.setAsideUnreplayed) {
                EXPECT_TRUE(kept) << report;
                bool logKept = false;
                for (const auto& entry : fs::directory_iterator(dir.path()))
                    logKept = logKept || (report.find(entry.path().string()) != std::string::npos &&
                                          ReadBytes(entry.path()) == log);
                EXPECT_TRUE(logKept) << "the log must be kept, and named: " << report;
            }
        }
        testing::internal::CaptureStderr();
        SettingsStore reopened(dir.path());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "once dealt with, the store opens cleanly";
        EXPECT_EQ(HoldsOurProgress(reopened), kept);
    }
}

}  // namespace
