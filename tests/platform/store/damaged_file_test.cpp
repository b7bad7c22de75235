// [SettingsStore] A file that cannot be used is moved aside and kept; a fresh store takes
// over; with nowhere to write at all the game keeps running on memory.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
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

void Execute(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A real store of many pages, closed, so that damage lands on b-tree pages.
void WriteLargeStore(const fs::path& dir) {
    SettingsStore store(dir);
    for (int i = 0; i < 600; ++i) store.SetInt("SkinAcquired_" + std::string(80, 'k') + std::to_string(i), i);
}

const std::vector<std::pair<const char*, std::function<void(const fs::path& dir)>>> kDamage = {
    {"random bytes",
     [](const fs::path& dir) {
         std::mt19937 bits(7);
         std::string noise(8192, '\0');
         for (char& c : noise) c = static_cast<char>(bits());
         WriteBytes(dir / SettingsStore::kFileName, noise);
     }},
    {"truncated database",
     [](const fs::path& dir) {
         WriteLargeStore(dir);
         const fs::path file = dir / SettingsStore::kFileName;
         fs::resize_file(file, fs::file_size(file) / 2);
     }},
    {"overwritten free page",
     [](const fs::path& dir) {
         // Reading every value never touches the free list; only the integrity check does, and
         // a later write would allocate from it.
         WriteLargeStore(dir);
         {
             SettingsStore store(dir);
             for (int i = 0; i < 300; ++i) store.DeleteKey("SkinAcquired_" + std::string(80, 'k') + std::to_string(i));
         }
         const fs::path file = dir / SettingsStore::kFileName;
         std::string bytes = ReadBytes(file);
         const auto header = [&](std::size_t at, int width) {
             std::size_t value = 0;
             for (int i = 0; i < width; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
             return value;
         };
         const std::size_t pageSize = header(16, 2);
         const std::size_t firstFreePage = header(32, 4);
         ASSERT_GT(firstFreePage, 0u) << "no free pages to damage";
         std::fill_n(bytes.begin() + (firstFreePage - 1) * pageSize, pageSize, '\x5a');
         WriteBytes(file, bytes);
     }},
    {"another program's table under our name",
     [](const fs::path& dir) {
         Execute(dir / SettingsStore::kFileName,
                 "CREATE TABLE settings (key TEXT, value TEXT); INSERT INTO settings VALUES ('CoinCount', 'lots')");
     }},
    {"our file with the table changed by hand",
     [](const fs::path& dir) {
         { SettingsStore store(dir); }
         Execute(dir / SettingsStore::kFileName,
                 "DROP TABLE settings; CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT)");
     }},
    {"another program's database with its write-ahead log",
     [](const fs::path& dir) {
         // Left as after a crash: the log beside the file would replay into a fresh one.
         const fs::path file = dir / SettingsStore::kFileName;
         Execute(file, "PRAGMA journal_mode=WAL; CREATE TABLE scores (name TEXT, points INTEGER)");
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(db, "INSERT INTO scores VALUES ('ann', 3)", nullptr, nullptr, nullptr), SQLITE_OK);
         const std::string log = ReadBytes(fs::path(file) += "-wal");
         sqlite3_close(db);
         ASSERT_FALSE(log.empty());
         WriteBytes(fs::path(file) += "-wal", log);
     }},
    {"a directory where the file should be",
     [](const fs::path& dir) { fs::create_directory(dir / SettingsStore::kFileName); }},
};

std::vector<fs::path> SetAside(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(std::string(SettingsStore::kFileName) + ".damaged-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm") && !name.ends_with("-journal"))
            found.push_back(entry.path());
    }
    return found;
}

TEST(SettingsStoreDamage, UnusableFileIsMovedAsideKeptAndReplaced) {
    for (const auto& [name, damage] : kDamage) {
        SCOPED_TRACE(name);
        TempDirectory dir;
        damage(dir.path());
        const fs::path file = dir.path() / SettingsStore::kFileName;
        const bool wasDirectory = fs::is_directory(file);
        const std::string original = wasDirectory ? "" : ReadBytes(file);
        const bool hadLog = fs::exists(fs::path(file) += "-wal");

        testing::internal::CaptureStderr();
        {
            SettingsStore store(dir.path());
            const std::string report = testing::internal::GetCapturedStderr();
            ASSERT_TRUE(store.persistent()) << report;
            EXPECT_FALSE(store.HasKey("CoinCount"));
            store.SetInt("CoinCount", 42);

            const std::vector<fs::path> aside = SetAside(dir.path());
            ASSERT_EQ(aside.size(), 1u) << report;
            EXPECT_NE(report.find(aside[0].string()), std::string::npos) << report;
            if (wasDirectory) {
                EXPECT_TRUE(fs::is_directory(aside[0]));
            } else {
                EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the damaged file must be kept as it was";
            }
            if (hadLog) {
                EXPECT_TRUE(fs::exists(fs::path(aside[0]) += "-wal"));
            }
        }
        testing::internal::CaptureStderr();
        SettingsStore reopened(dir.path());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the fresh store must open cleanly";
        EXPECT_EQ(reopened.GetInt("CoinCount"), 42);
    }
}

TEST(SettingsStoreDamage, NowhereToWriteFallsBackToMemory) {
    TempDirectory dir;
    const fs::path blocker = dir.path() / "not-a-directory";
    WriteBytes(blocker, "x");

    testing::internal::CaptureStderr();
    SettingsStore store(blocker / "ballroute");
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store.persistent());
    EXPECT_NE(report.find("memory"), std::string::npos) << report;
    store.SetInt("LevelIndex", 3);
    EXPECT_EQ(store.GetInt("LevelIndex"), 3);
    EXPECT_EQ(ReadBytes(blocker), "x");
}

}  // namespace

// SQLite takes the auto-vacuum flags of a new database from the header it read before a hot
// journal rolled the file back to nothing: a fresh store made there carried a stray
// incremental-vacuum flag, which the next start's check calls damage, setting aside the
// progress written meanwhile. The fixture is the file, "JOURNAL:", then its journal.
TEST(SettingsStoreDamage, AFileAJournalEmptiesBecomesAFreshStoreThatKeepsItsWrites) {
    TempDirectory dir;
    const std::string input = ReadBytes(fs::path(BALLROUTE_TEST_CONTENT_DIR) / "store" /
                                        "journal-empties-a-file-with-a-stray-vacuum-flag.db");
    const std::size_t marker = input.find("JOURNAL:");
    ASSERT_NE(marker, std::string::npos);
    const fs::path file = dir.path() / SettingsStore::kFileName;
    WriteBytes(file, input.substr(0, marker));
    WriteBytes(fs::path(file) += "-journal", input.substr(marker + 8));
    testing::internal::CaptureStderr();
    {
        SettingsStore store(dir.path());
        ASSERT_TRUE(store.persistent());
        store.SetInt("CoinCount", 42);
    }
    testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    SettingsStore reopened(dir.path());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the store must open cleanly";
    EXPECT_TRUE(SetAside(dir.path()).empty());
    EXPECT_EQ(reopened.GetInt("CoinCount"), 42);
}

// A file with no tables whose header names UTF-16 is taken as fresh, and SQLite keeps that text
// encoding for the table made in it: keys went in as UTF-16 and were read back as their raw
// bytes, so every key written was lost at the next start. Found by the store fuzz target (the
// fixture, a header that a journal rolls back to nothing), and made by hand.
TEST(SettingsStoreDamage, AFreshFileThatNamesUtf16KeepsItsWrites) {
    const std::vector<std::pair<const char*, std::function<void(const fs::path& file)>>> kFiles = {
        {"found by fuzzing",
         [](const fs::path& file) {
             const std::string input = ReadBytes(fs::path(BALLROUTE_TEST_CONTENT_DIR) / "store" /
                                                 "journal-empties-a-file-that-names-utf16.db");
             const std::size_t marker = input.find("JOURNAL:");
             ASSERT_NE(marker, std::string::npos);
             WriteBytes(file, input.substr(0, marker));
             WriteBytes(fs::path(file) += "-journal", input.substr(marker + 8));
         }},
        {"made empty in UTF-16",
         [](const fs::path& file) { Execute(file, "PRAGMA encoding='UTF-16le'; CREATE TABLE t(x); DROP TABLE t;"); }},
    };
    for (const auto& [name, make] : kFiles) {
        SCOPED_TRACE(name);
        TempDirectory dir;
        make(dir.path() / SettingsStore::kFileName);
        testing::internal::CaptureStderr();
        {
            SettingsStore store(dir.path());
            ASSERT_TRUE(store.persistent());
            store.SetInt("CoinCount", 42);
            store.SetInt("Sk\xC3\xAEn_\xE2\x82\xAC", 3);
        }
        SettingsStore reopened(dir.path());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the store must open cleanly";
        EXPECT_TRUE(SetAside(dir.path()).empty());
        EXPECT_EQ(reopened.GetInt("CoinCount"), 42);
        EXPECT_EQ(reopened.GetInt("Sk\xC3\xAEn_\xE2\x82\xAC"), 3);
    }
}
