// What the win and reward scenarios share: stored progress set before the game starts, the
// game's sounds by type, and running the fixed clock until something happens.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "game_fixture.h"
#include "platform/store/settings_store.h"

namespace ballroute::testing {

inline void Store(const std::filesystem::path& dir, std::initializer_list<std::pair<const char*, int>> values) {
    platform::SettingsStore store(dir);
    for (const auto& [key, value] : values) store.SetInt(key, value);
}

// Declare it after the fixture whose game manager it listens to.
class SoundLog {
public:
    explicit SoundLog(GameManager& gm)
        : gm_(gm), token_(gm.sound.soundPlayed.Subscribe([this](SoundType type) { played_.push_back(type); })) {}
    ~SoundLog() { gm_.sound.soundPlayed.Unsubscribe(token_); }
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    int Count(SoundType type) const { return static_cast<int>(std::count(played_.begin(), played_.end(), type)); }

private:
    GameManager& gm_;
    platform::Event<SoundType>::Token token_;
    std::vector<SoundType> played_;
};

// Frames until done() holds; false when it still does not after `limit` frames.
inline bool RunUntil(GameFixture& game, const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        game.engine.RunFixedFrames(1);
    }
    return done();
}

}  // namespace ballroute::testing
