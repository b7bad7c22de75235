// The settings store opening arbitrary bytes as its file, alone or with a rollback journal beside
// it (the bytes after the first "JOURNAL:"): it must open, set aside or refuse the file, and keep
// taking writes, without a crash or a leak.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "fuzz_scratch.h"
#include "platform/store/settings_store.h"

namespace {

void Write(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path dir = ballroute::fuzz::ScratchFolder() / "store";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t marker = input.find("JOURNAL:");
    const std::filesystem::path file = dir / platform::SettingsStore::kFileName;
    Write(file, input.substr(0, marker));
    if (marker != std::string_view::npos) Write(dir / "settings.db-journal", input.substr(marker + 8));
    bool persistent = false;
    {
        platform::SettingsStore store(dir);
        persistent = store.persistent();
        const int level = store.GetInt("LevelIndex", -1);
        store.SetInt("LevelIndex", level + 1);
        const platform::SettingsWrite writes[] = {{"CoinCount", 7}, {"GemCount", store.GetInt("GemCount")}};
        store.SetInts(writes);
        if (!store.HasKey("CoinCount")) __builtin_trap();
    }
    // Opened again, the file holds what was written to it.
    if (persistent && platform::SettingsStore(dir).GetInt("CoinCount") != 7) __builtin_trap();
    return 0;
}
