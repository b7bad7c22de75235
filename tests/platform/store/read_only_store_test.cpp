// [SettingsStore] A good file that cannot be written is played from, never set aside: the
// progress it holds is read, changes hold for the run, and the report says nothing is saved.
// Each case opens the store in a child process without root's rights (unprivileged.h).
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/store/settings_store.h"
#include "temp_directory.h"
#include "unprivileged.h"

using platform::SettingsStore;
namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void SetMode(const fs::path& path, mode_t mode) { ASSERT_EQ(chmod(path.c_str(), mode), 0) << path; }

// A store written by an earlier build keeps its write-ahead log mode in the file header.
void ToWriteAheadLogMode(const fs::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST(SettingsStoreReadOnly, AGoodFileThatCannotBeWrittenIsPlayedFromAndLeftAsItIs) {
    struct Case {
        const char* what;
        bool writeAheadLogFile;
        mode_t fileMode;
        mode_t folderMode;
    };
    const Case cases[] = {
        {"read-only file", false, 0444, 0777},
        {"read-only folder", false, 0666, 0555},
        {"read-only folder holding a store of an earlier build", true, 0666, 0555},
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
        if (c.writeAheadLogFile) ToWriteAheadLogMode(file);
        const std::string original = ReadBytes(file);
        SetMode(file, c.fileMode);
        SetMode(dir.path(), c.folderMode);

        const std::string problems = RunUnprivileged([&] {
            std::string wrong;
            testing::internal::CaptureStderr();
            SettingsStore store(dir.path());
            const std::string report = testing::internal::GetCapturedStderr();
            if (store.GetInt("LevelIndex") != 29 || store.GetInt("CoinCount") != 412)
                wrong += "the progress was not read; ";
            if (store.persistent() || !store.readOnly()) wrong += "does not say it is only read; ";
            if (report.find("not be saved") == std::string::npos) wrong += "the report does not say so: " + report;
            store.SetInt("CoinCount", 419);
            if (store.GetInt("CoinCount") != 419) wrong += "a change does not hold for the run; ";
            return wrong;
        });
        EXPECT_EQ(problems, "");

        SetMode(dir.path(), 0755);
        SetMode(file, 0644);
        EXPECT_TRUE(ReadBytes(file) == original) << "the file must stay as it was";
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
        SettingsStore reopened(dir.path());
        EXPECT_EQ(reopened.GetInt("LevelIndex"), 29);
        EXPECT_EQ(reopened.GetInt("CoinCount"), 412);
    }
}

}  // namespace
