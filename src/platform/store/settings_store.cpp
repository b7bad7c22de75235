#include "platform/store/settings_store.h"

#include <iostream>
#include <system_error>

#include "platform/store/move_aside.h"

namespace platform {
namespace {

constexpr const char* kInMemory = "progress is kept in memory for this run only";

}  // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(const std::filesystem::path& directory) {
    const std::filesystem::path file = directory / kFileName;
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        std::cerr << "settings: cannot create " << directory << " (" << error.message() << "); " << kInMemory
                  << "\n";
        return;
    }
    SettingsDatabase::Opened opened = SettingsDatabase::Open(file);
    if (opened.damaged) {
        const std::filesystem::path aside = MoveAside(file, error);
        if (error) {
            std::cerr << "settings: " << file << " is unusable (" << opened.problem << ") and cannot be moved aside ("
                      << error.message() << "); " << kInMemory << "\n";
            return;
        }
        std::cerr << "settings: " << file << " was unusable (" << opened.problem << "); moved it to " << aside
                  << " and started a fresh store\n";
        opened = SettingsDatabase::Open(file);
    }
    if (!opened.database) {
        std::cerr << "settings: cannot open " << file << " (" << opened.problem << "); " << kInMemory << "\n";
        return;
    }
    database_ = std::move(opened.database);
    values_ = std::move(opened.entries);
}

SettingsStore::~SettingsStore() = default;

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto found = values_.find(key);
    return found != values_.end() ? found->second : defaultValue;
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::SetInt(std::string_view key, int value) {
    if (database_ && !database_->Set(key, value)) ReportRefused("store", key);
    if (const auto found = values_.find(key); found != values_.end())
        found->second = value;
    else
        values_.emplace(key, value);
    written.Invoke(key, value);
}

void SettingsStore::DeleteKey(std::string_view key) {
    if (database_ && !database_->Delete(key)) ReportRefused("delete", key);
    if (const auto found = values_.find(key); found != values_.end()) values_.erase(found);
}

void SettingsStore::DeleteAll() {
    if (database_ && !database_->DeleteAll()) ReportRefused("delete all keys", {});
    values_.clear();
}

void SettingsStore::ReportRefused(const char* change, std::string_view key) const {
    std::cerr << "settings: could not " << change;
    if (!key.empty()) std::cerr << " \"" << key << "\"";
    std::cerr << " (" << database_->lastError() << "); the change holds for this run only\n";
}

}  // namespace platform
