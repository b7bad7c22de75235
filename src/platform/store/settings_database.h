// The settings table in one SQLite file: opening it with the durability settings, checking
// that it is a healthy database of ours, and one committed statement per change. Only the
// settings store uses it; no SQLite type appears here.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Every stored value by key; std::less<> lets string_view keys look up without a copy.
using SettingsEntries = std::map<std::string, int, std::less<>>;

class SettingsDatabase {
public:
    struct Opened {
        std::unique_ptr<SettingsDatabase> database;  // null when the file could not be used
        SettingsEntries entries;                     // what the file held
        // The file is there but unusable (not a database, corrupt, not ours, cannot be opened),
        // as opposed to out of reach for a while (locked, disk or memory full) or absent.
        bool damaged = false;
        std::string problem;
    };

    // Opens or creates `file`. Never throws for anything the file contains.
    static Opened Open(const std::filesystem::path& file);

    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;
    ~SettingsDatabase();

    // Each change is its own transaction: true means it is committed to the file.
    bool Set(std::string_view key, int value);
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
    int Execute(const char* sql);
    int QueryInt(const char* sql, int& value);
    int CheckIntegrity();
    int AdoptSchema();
    int ReadSchema(int& objects, bool& onlyOurTable);
    int Prepare(const char* sql, Statement& statement);
    int ReadAll(SettingsEntries& entries);
    int Fail(int code, std::string problem);

    bool Run(sqlite3_stmt* statement);

    // Declared first so that the statements are finalized before it closes.
    std::unique_ptr<sqlite3, CloseConnection> connection_;
    Statement upsert_;
    Statement delete_;
    Statement deleteAll_;
    std::string problem_;
    std::string lastError_;
};

}  // namespace platform
