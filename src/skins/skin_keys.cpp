/*
 * Builds the settings keys for each skin type and collects integer writes for one commit.
 */
#include "skins/skin_keys.h"

#include "platform/store/settings_store.h"

namespace ballroute {

namespace skin_keys {

std::string CurrentSkinID(SkinController::SkinType type) {
    return "CurrentSkinID_" + std::string(SkinController::TypeCodeOf(type));
}

// Part skin 3 gives "SkinAcquired_p_3".
std::string SkinAcquired(SkinController::SkinType type, int index) {
    return "SkinAcquired_" + std::string(SkinController::TypeCodeOf(type)) + "_" + std::to_string(index);
}

std::string_view LastSelected(SkinController::SkinType type) {
    switch (type) {
    case SkinController::SkinType::Floor: return kLastSelectedFloorSkinID;
    case SkinController::SkinType::Part: return kLastSelectedPartSkinID;
    case SkinController::SkinType::Ball: return kLastSelectedBallSkinID;
    }
    // Reached only by a value outside the three enumerators.
    return kLastSelectedFloorSkinID;
}

}  // namespace skin_keys

void SkinStoreChanges::Add(std::string key, int value) {
    keys_.push_back(std::move(key));
    // The write refers to the stored string, since the parameter is gone after return; the key
    // must therefore be pushed first.
    writes_.push_back({keys_.back(), value});
}

void SkinStoreChanges::Commit(platform::SettingsStore& store) {
    // An empty list leaves the store untouched.
    if (!writes_.empty()) store.SetInts(writes_);
    // Writes go before the keys they point at.
    writes_.clear();
    keys_.clear();
}

}  // namespace ballroute
