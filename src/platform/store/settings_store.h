// The stored settings: the player's progress as integers under string keys (booleans as 0
// and 1), kept in one SQLite file under the data directory. Every write is committed before
// it returns, so a crash, a kill or a power cut loses nothing that was written. Reads come
// from memory: the store loads the file once and is its only writer while the game runs.
//
// The store never stops the game: a damaged file is set aside (kept for the player, its new
// name reported on standard error) and a fresh one started; if no file can be made at all,
// the values live in memory for this run, also reported.
#pragma once

#include <filesystem>
#include <memory>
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
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Raised after every SetInt, with the key and the value (the automation driver reports them).
    Event<std::string_view, int> written;

    // False when the values live only in memory for this run.
    bool persistent() const { return database_ != nullptr; }

private:
    // A change the file refused still holds in memory for the rest of the run.
    void ReportRefused(const char* change, std::string_view key) const;

    std::unique_ptr<SettingsDatabase> database_;
    SettingsEntries values_;
};

}  // namespace platform
