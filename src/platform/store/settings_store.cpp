/*
 * Serves reads from a map in memory and passes each change to an SQLite database when one could be
 * opened. The constructor settles the state for the whole run: writable with a database, read-only
 * with the values loaded but no database, or memory only. It deals with a log beside the file
 * before opening it, and after finding damage it moves the file aside and opens once more. Later
 * changes go to the database first and then to the map, so a refused change is reported and still
 * holds for this run.
 */
#include "platform/store/settings_store.h"

#include <iostream>
#include <string>
#include <system_error>

#include "platform/store/move_aside.h"
#include "platform/store/pending_log.h"

namespace platform {
namespace {

// Endings for the messages below: the first for when nothing could be loaded, the second for when
// the file's values are still read.
constexpr const char* kInMemory = "progress is kept in memory for this run only";
constexpr const char* kNotSaved = "progress will not be saved this run";
// Enough of a replay's changes to recognise it by; the kept copy has the rest.
constexpr int kChangesReported = 6;

// A missing key gives text no integer can produce, so added and removed keys count as changes too.
std::string Describe(const SettingsEntries& entries, const std::string& key) {
    const auto found = entries.find(key);
    return found != entries.end() ? std::to_string(found->second) : "(none)";
}

// "LevelIndex 29 -> 3, CoinCount 412 -> 16", or empty when nothing changed.
std::string Changes(const SettingsEntries& before, const SettingsEntries& after) {
    // The union of both key sets; insert keeps existing entries, which is harmless because only
    // the keys are used.
    SettingsEntries keys = before;
    keys.insert(after.begin(), after.end());
    std::string text;
    int listed = 0;
    int unlisted = 0;
    for (const auto& [key, ignored] : keys) {
        const std::string was = Describe(before, key);
        const std::string is = Describe(after, key);
        if (was == is) continue;
        // Changes past the limit are still counted: eight changes give six listed and " and 2
        // more".
        if (listed == kChangesReported) {
            ++unlisted;
            continue;
        }
        text += (listed++ > 0 ? ", " : "") + key + " " + was + " -> " + is;
    }
    if (unlisted > 0) text += " and " + std::to_string(unlisted) + " more";
    return text;
}

// Keeps the copy taken before a replay only if the replay changed something, and says so.
void ReportReplay(const std::filesystem::path& file, const std::filesystem::path& copy, const SettingsEntries& after) {
    // Reads the copy by its own bytes, giving the values from before the replay. If it cannot be
    // read there is nothing to compare, so the copy is kept and the message lists no changes.
    const SettingsDatabase::Opened before = SettingsDatabase::Open(copy, SettingsDatabase::Access::FileAlone);
    std::error_code ignored;
    if (before.readOnly && before.entries == after) {
        std::filesystem::remove(copy, ignored);
        return;
    }
    std::cerr << "settings: a log of unfinished writes lay beside " << file
              << ", left by a crash or by another store, and was replayed into it";
    if (before.readOnly) std::cerr << ": " << Changes(before.entries, after);
    std::cerr << "; the file as it was is kept as " << copy << "\n";
}

}  // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(const std::filesystem::path& directory) {
    const std::filesystem::path file = directory / kFileName;
    std::error_code error;
    // A directory that already exists is not an error here.
    std::filesystem::create_directories(directory, error);
    if (error) {
        std::cerr << "settings: cannot create " << directory << " (" << error.message() << "); " << kInMemory
                  << "\n";
        return;
    }
    std::filesystem::path copyBeforeReplay;
    // Must come before Open, which may replay the log and so change the file.
    const SettingsDatabase::Access access = GuardAgainstPendingLog(file, copyBeforeReplay);
    SettingsDatabase::Opened opened = SettingsDatabase::Open(file, access);
    if (opened.damaged) {
        // The file is set aside whole, as it was found; the copy would only repeat it.
        if (!copyBeforeReplay.empty()) std::filesystem::remove(copyBeforeReplay, error);
        // An empty path also skips the replay report below, which would otherwise compare against
        // the fresh file.
        copyBeforeReplay.clear();
        const std::filesystem::path aside = MoveAside(file, error);
        if (error) {
            std::cerr << "settings: " << file << " is unusable (" << opened.problem << ") and cannot be moved aside ("
                      << error.message() << "); " << kInMemory << "\n";
            return;
        }
        std::cerr << "settings: " << file << " was unusable (" << opened.problem << "); moved it to " << aside
                  << " and started a fresh store\n";
        // The old file has left this path, so the guard's access no longer applies; the checks
        // below judge this second result.
        opened = SettingsDatabase::Open(file);
    }
    // Has to run before the entries are moved into values_.
    if (!copyBeforeReplay.empty() && (opened.database || opened.readOnly))
        ReportReplay(file, copyBeforeReplay, opened.entries);
    if (opened.readOnly) {
        // With any other access the guard has already reported why nothing will be saved.
        if (access == SettingsDatabase::Access::ReadWrite)
            std::cerr << "settings: " << file << " can be read but not written (" << opened.problem
                      << "); playing from the progress it holds, but " << kNotSaved << "\n";
        values_ = std::move(opened.entries);
        readOnly_ = true;
        return;
    }
    if (!opened.database) {
        std::cerr << "settings: cannot open " << file << " (" << opened.problem << "); " << kInMemory << "\n";
        return;
    }
    database_ = std::move(opened.database);
    values_ = std::move(opened.entries);
}

SettingsStore::~SettingsStore() = default;

SettingsDatabase::Access SettingsStore::GuardAgainstPendingLog(const std::filesystem::path& file,
                                                               std::filesystem::path& copyBeforeReplay) {
    std::error_code error;
    // A foreign log is moved away first; a replayable one is allowed only once a copy of the file
    // exists.
    PendingLog log = FindPendingLog(file);
    if (log == PendingLog::ForeignWriteAheadLog) {
        const std::filesystem::path aside = MoveLogAside(file, "foreign-log", error);
        if (error) {
            std::cerr << "settings: the write-ahead log beside " << file
                      << " is not its own and cannot be set aside (" << error.message()
                      << "); reading the file without it, and " << kNotSaved << "\n";
            // Leaves the foreign log in place but keeps its contents out of the values read.
            return SettingsDatabase::Access::FileAlone;
        }
        std::cerr << "settings: the write-ahead log beside " << file
                  << " is not its own (the file keeps no such log); set it aside unreplayed as " << aside << "\n";
        // Looks again, because what remains beside the file may still need a copy before a replay.
        log = FindPendingLog(file);
    }
    if (log != PendingLog::Replayable) return SettingsDatabase::Access::ReadWrite;
    copyBeforeReplay = CopyAside(file, "before-log", error);
    if (!error) return SettingsDatabase::Access::ReadWrite;
    std::cerr << "settings: a log of unfinished writes lies beside " << file
              << ", and no copy of the file can be kept before replaying it (" << error.message()
              << "); reading the file without changing it, and " << kNotSaved << "\n";
    return SettingsDatabase::Access::ReadOnly;
}

// The default is returned only for a missing key; a stored 0 comes back as 0.
int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto found = values_.find(key);
    return found != values_.end() ? found->second : defaultValue;
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// The map and the number are updated before the event, so a listener reading back sees the new
// value and its change number. Writing an equal value still counts and raises the event.
void SettingsStore::SetInt(std::string_view key, int value) {
    if (database_ && !database_->Set(key, value)) ReportRefused("store", key);
    Remember(key, value);
    ++changeNumber_;
    written.Invoke(key, value);
}

void SettingsStore::SetInts(std::span<const SettingsWrite> writes) {
    // An empty change opens no transaction and takes no number.
    if (writes.empty()) return;
    if (database_ && !database_->SetAll(writes)) {
        std::string keys;
        // Joins the keys with inner quotes only; ReportRefused adds the outer pair, giving "a",
        // "b".
        for (const SettingsWrite& write : writes) keys += (keys.empty() ? "" : "\", \"") + std::string(write.key);
        ReportRefused("store", keys);
    }
    // The whole change is in the map before the first event, so no listener sees half of it. If a
    // key occurs twice the later value stays, and both are raised.
    for (const SettingsWrite& write : writes) Remember(write.key, write.value);
    ++changeNumber_;
    for (const SettingsWrite& write : writes) written.Invoke(write.key, write.value);
}

// Builds a std::string only for a key that is new to the map.
void SettingsStore::Remember(std::string_view key, int value) {
    if (const auto found = values_.find(key); found != values_.end())
        found->second = value;
    else
        values_.emplace(key, value);
}

// Deleting neither raises written nor advances changeNumber_, and a key that is absent from the
// map is ignored there.
void SettingsStore::DeleteKey(std::string_view key) {
    if (database_ && !database_->Delete(key)) ReportRefused("delete", key);
    if (const auto found = values_.find(key); found != values_.end()) values_.erase(found);
}

void SettingsStore::DeleteAll() {
    if (database_ && !database_->DeleteAll()) ReportRefused("delete all keys", {});
    values_.clear();
}

// Needs a non-null database_ and must follow the failed call directly, since lastError describes
// only the last change. An empty key leaves out the quoted part.
void SettingsStore::ReportRefused(const char* change, std::string_view key) const {
    std::cerr << "settings: could not " << change;
    if (!key.empty()) std::cerr << " \"" << key << "\"";
    std::cerr << " (" << database_->lastError() << "); the change holds for this run only\n";
}

}  // namespace platform
