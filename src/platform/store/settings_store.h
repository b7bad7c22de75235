// The stored settings: the player's progress as integers under string keys (booleans as 0
// and 1), kept in one SQLite file under the data directory. Every write is committed before
// it returns, so a crash, a kill or a power cut loses nothing that was written; values that
// change together are written together, so none of that can split them either. Reads come
// from memory: the store loads the file once and is its only writer while the game runs.
//
// The store never stops the game and never loses what the file holds: a damaged file is set
// aside (kept for the player, its new name reported on standard error) and a fresh one
// started; a good file that cannot be written is played from, with nothing saved; a log of
// another store beside the file is set aside, and where it cannot be told from the file's own
// the file as it was is kept; if no file can be used at all, the values live in memory for
// this run. Each of these is reported.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/store/settings_database.h"

namespace platform {

class SettingsStore final : public EngineSystem {
public:
    static constexpr const char* kFileName = "settings.db";

    // Opens `directory`/settings.db, creating the directory and the file as needed.
    explicit SettingsStore(const std::filesystem::path& directory);
    // Keeps the values in memory only, for this run.
    SettingsStore();
    ~SettingsStore() override;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    // All of them reach the file in one commit, or none does.
    void SetInts(std::span<const SettingsWrite> writes);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Raised after every written value, with the key and the value, once the change it belongs
    // to is committed (the automation driver reports them).
    Event<std::string_view, int> written;
    // Counts the changes made through this store; while `written` is raised, the number of the
    // change the value belongs to (the values of one SetInts share it).
    std::uint64_t changeNumber() const { return changeNumber_; }

    // False when changes live only in memory for this run (the file could not be opened, or
    // can be read but not written).
    bool persistent() const { return database_ != nullptr; }
    // The values came from the file, which cannot be written.
    bool readOnly() const { return readOnly_; }

private:
    // Sets another store's log beside the file aside, or keeps a copy of the file before SQLite
    // replays a log into it; returns how the file may then be opened: only read, and without
    // the log, where neither can be done.
    SettingsDatabase::Access GuardAgainstPendingLog(const std::filesystem::path& file,
                                                    std::filesystem::path& copyBeforeReplay);
    // A change the file refused still holds in memory for the rest of the run.
    void ReportRefused(const char* change, std::string_view key) const;
    void Remember(std::string_view key, int value);

    std::unique_ptr<SettingsDatabase> database_;
    SettingsEntries values_;
    bool readOnly_ = false;
    std::uint64_t changeNumber_ = 0;
};

}  // namespace platform
