// The stored-settings keys of skins, and a change of several of them that reaches the store in one
// commit: a purchase spends and grants together, so no crash can take the coins and not give the
// skin.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/settings_database.h"
#include "skins/skin_controller.h"

namespace platform {
class SettingsStore;
}

namespace ballroute {

namespace skin_keys {
inline constexpr std::string_view kRandomPurchaseCount = "RandomPurchaseCount";
inline constexpr std::string_view kLastSelectedFloorSkinID = "LastSelectedFloorSkinID";
inline constexpr std::string_view kLastSelectedPartSkinID = "LastSelectedPartSkinID";
inline constexpr std::string_view kLastSelectedBallSkinID = "LastSelectedBallSkinID";

// "CurrentSkinID_" + type code: the chosen skin of a catalogue.
std::string CurrentSkinID(SkinController::SkinType type);
// "SkinAcquired_" + type code + "_" + index: 1 once the skin is owned.
std::string SkinAcquired(SkinController::SkinType type, int index);
std::string_view LastSelected(SkinController::SkinType type);
}  // namespace skin_keys

class SkinStoreChanges {
public:
    void Add(std::string key, int value);
    void Add(std::string_view key, int value) { Add(std::string(key), value); }
    bool empty() const { return writes_.empty(); }
    // Writes every change in one commit and forgets them.
    void Commit(platform::SettingsStore& store);

private:
    // A deque keeps each key where it is while the writes point at it.
    std::deque<std::string> keys_;
    std::vector<platform::SettingsWrite> writes_;
};

}  // namespace ballroute
