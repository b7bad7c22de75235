// The stored-settings keys of the game flow and what each reads as when it is absent. Every
// read of these keys goes through Read, so a default lives in one place only.
#pragma once

#include <string_view>
#include <vector>

#include "platform/store/settings_store.h"

namespace ballroute {

struct StoredKey {
    std::string_view name;
    int defaultValue;
};

namespace stored {
inline constexpr StoredKey kLevelIndex{"LevelIndex", 0};
inline constexpr StoredKey kLoopIndex{"LoopIndex", 0};
inline constexpr StoredKey kBonusLevelIndex{"BonusLevelIndex", 0};
inline constexpr StoredKey kBonusLevelLoopIndex{"BonusLevelLoopIndex", 0};
inline constexpr StoredKey kBonusLevelPlayed{"BonusLevelPlayed", 0};
// The run starts one step into the count towards the first bonus level.
inline constexpr StoredKey kBonusLevelProgressCount{"BonusLevelProgressCount", 1};
inline constexpr StoredKey kEndSequenceLevelCounter{"EndSequenceLevelCounter", 0};
inline constexpr StoredKey kLastConsValue{"LastConsValue", 0};
inline constexpr StoredKey kCoinCount{"CoinCount", 0};
inline constexpr StoredKey kGemCount{"GemCount", 0};
inline constexpr StoredKey kBombHasBeenPlayed{"BombHasBeenPlayed", 0};
inline constexpr StoredKey kHoleHasBeenPlayed{"HoleHasBeenPlayed", 0};
inline constexpr StoredKey kWaypointHasBeenPlayed{"WaypointHasBeenPlayed", 0};
inline constexpr StoredKey kPortalHasBeenPlayed{"PortalHasBeenPlayed", 0};
inline constexpr StoredKey kTurretHasBeenPlayed{"TurretHasBeenPlayed", 0};
inline constexpr StoredKey kHapticConfigSaved{"HapticConfigSaved", 0};
// First launch writes 1 (PreloadGame); the 0 only shows for a store that lost the key.
inline constexpr StoredKey kHapticsEnabled{"HapticsEnabled", 0};
inline constexpr StoredKey kAudioConfigSaved{"AudioConfigSaved", 0};
inline constexpr StoredKey kAudioEnabled{"AudioEnabled", 0};

inline int Read(const platform::SettingsStore& store, StoredKey key) { return store.GetInt(key.name, key.defaultValue); }
// Booleans are stored as 0 and 1; only 1 reads as true.
inline bool ReadFlag(const platform::SettingsStore& store, StoredKey key) { return Read(store, key) == 1; }
inline void Write(platform::SettingsStore& store, StoredKey key, int value) { store.SetInt(key.name, value); }
inline void WriteFlag(platform::SettingsStore& store, StoredKey key, bool value) { Write(store, key, value ? 1 : 0); }

// Values that change together (a win's progress and earnings, a skip, the counts of the next-level
// step) are collected here and written in one commit, so that no crash can store half of them.
using Changes = std::vector<platform::SettingsWrite>;
inline void Add(Changes& changes, StoredKey key, int value) { changes.push_back({key.name, value}); }
inline void AddFlag(Changes& changes, StoredKey key, bool value) { Add(changes, key, value ? 1 : 0); }
inline void WriteTogether(platform::SettingsStore& store, const Changes& changes) { store.SetInts(changes); }
}  // namespace stored

}  // namespace ballroute
