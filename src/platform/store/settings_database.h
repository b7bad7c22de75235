// The settings table in one SQLite file: opening it with the durability settings, checking
// that it is a healthy database of ours, reading a file that cannot be written, and one
// committed transaction per change. Only the settings store uses it; no SQLite type appears here.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Every stored value by key; std::less<> lets string_view keys look up without a copy.
using SettingsEntries = std::map<std::string, int, std::less<>>;

// One value of a change made of several.
struct SettingsWrite {
    std::string_view key;
    int value;
};

class SettingsDatabase {
public:
    enum class Access {
        ReadWrite,
        // Only read: never created or changed, and no log beside it rolled back or folded in.
        ReadOnly,
        // Only the file's own bytes are read, whatever log lies beside it.
        FileAlone,
    };

    struct Opened {
        std::unique_ptr<SettingsDatabase> database;  // null unless the file can be written
        SettingsEntries entries;                     // what the file held
        // The file is there but broken or not ours (not a database, corrupt, another program's
        // table, not a regular file), as opposed to out of reach (locked, disk or memory full,
        // no permission) or absent.
        bool damaged = false;
        // The file was read but cannot be written: `entries` holds its values, `database` is null.
        bool readOnly = false;
        std::string problem;
    };

    // Opens or creates `file`; a healthy file that cannot be written is read instead (readOnly).
    // Never throws for anything the file contains.
    static Opened Open(const std::filesystem::path& file, Access access = Access::ReadWrite);

    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;
    ~SettingsDatabase();

    // Each change is one transaction: true means it is committed to the file, false that none
    // of it is.
    bool Set(std::string_view key, int value);
    bool SetAll(std::span<const SettingsWrite> writes);
    bool Delete(std::string_view key);
    bool DeleteAll();
    // Why the last change failed.
    const std::string& lastError() const { return lastError_; }

private:
    struct CloseConnection {
        void operator()(sqlite3* connection) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    SettingsDatabase() = default;

    // Each returns an SQLite result code; anything but SQLITE_OK leaves the reason in problem_.
    int Connect(const std::filesystem::path& file);
    int ConnectReadOnly(const std::filesystem::path& file, bool immutable);
    int Execute(const char* sql);
    int QueryInt(const char* sql, int& value);
    int CheckIntegrity();
    int CheckSchema(bool& fresh);
    int AdoptSchema();
    int ReadSchema(int& objects, bool& onlyOurTable);
    int Prepare(const char* sql, Statement& statement);
    int ReadAll(SettingsEntries& entries);
    int Fail(int code, std::string problem);

    bool Run(sqlite3_stmt* statement);
    void RollBack();

    // Declared first so that the statements are finalized before it closes.
    std::unique_ptr<sqlite3, CloseConnection> connection_;
    Statement upsert_;
    Statement delete_;
    Statement deleteAll_;
    Statement begin_;
    Statement commit_;
    std::string problem_;
    std::string lastError_;
};

}  // namespace platform
