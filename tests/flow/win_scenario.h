// What the win and reward scenarios share: stored progress set before the game starts, the
// game's sounds by type, what a restart would find after a kill at each write, and running the
// fixed clock until something happens.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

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

// What a game restarted after a kill would read for `keys`, taken from the file by a second store
// on the same folder: once when made, and again right after every write the game makes.
class StoredAtEveryWrite {
public:
    using Values = std::map<std::string, int>;

    StoredAtEveryWrite(GameFixture& game, std::filesystem::path dir, std::vector<std::string> keys)
        : game_(game), dir_(std::move(dir)), keys_(std::move(keys)), before_(Read()) {
        token_ = game_.settings().written.Subscribe([this](std::string_view, int) { seen_.push_back(Read()); });
    }
    ~StoredAtEveryWrite() { game_.settings().written.Unsubscribe(token_); }
    StoredAtEveryWrite(const StoredAtEveryWrite&) = delete;
    StoredAtEveryWrite& operator=(const StoredAtEveryWrite&) = delete;

    const Values& before() const { return before_; }
    const std::vector<Values>& seen() const { return seen_; }

    static std::string Describe(const Values& values) {
        std::string text;
        for (const auto& [key, value] : values) text += key + "=" + std::to_string(value) + " ";
        return text;
    }

private:
    Values Read() const {
        const platform::SettingsStore store(dir_);
        Values values;
        for (const std::string& key : keys_) values[key] = store.GetInt(key, -1);
        return values;
    }

    GameFixture& game_;
    std::filesystem::path dir_;
    std::vector<std::string> keys_;
    Values before_;
    std::vector<Values> seen_;
    platform::Event<std::string_view, int>::Token token_ = 0;
};

// Every state a kill could have left is the one before the change or the one after it.
inline void ExpectOnlyBeforeOrAfter(const StoredAtEveryWrite& watch, const StoredAtEveryWrite::Values& after) {
    for (const auto& values : watch.seen())
        EXPECT_TRUE(values == watch.before() || values == after)
            << "a kill here restarts with " << StoredAtEveryWrite::Describe(values) << "\n  before: "
            << StoredAtEveryWrite::Describe(watch.before()) << "\n  after:  " << StoredAtEveryWrite::Describe(after);
}

// Frames until done() holds; false when it still does not after `limit` frames.
inline bool RunUntil(GameFixture& game, const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        game.engine.RunFixedFrames(1);
    }
    return done();
}

}  // namespace ballroute::testing
