// [SettingsStore] Values, defaults and deletion across a close and reopen; keys stay data.
#include <climits>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/store/settings_store.h"
#include "temp_directory.h"

using platform::SettingsStore;
using namespace std::string_view_literals;

namespace {

// Exercises a key-to-integer store through its public calls. The first three cases write through
// one store, let it go out of scope and open a second on the same directory, so the values checked
// after that have to come from disk. The last two use a store without a directory and a store
// owned by an engine, and read back through the same object.
TEST(SettingsStore, ValuesSurviveReopenAndAbsentKeysReadAsDefault) {
    TempDirectory dir;
    const auto data = dir.path() / "nested" / "data";
    {
        SettingsStore store(data);
        ASSERT_TRUE(store.persistent());
        store.SetInt("CoinCount", 120);
        store.SetInt("CoinCount", 345);
        store.SetInt("AudioEnabled", 0);
        store.SetInt("Lowest", INT_MIN);
        store.SetInt("Highest", INT_MAX);
        store.SetInt("Gone", 9);
        store.DeleteKey("Gone");
        store.DeleteKey("NeverThere");
    }
    SettingsStore store(data);
    EXPECT_EQ(store.GetInt("CoinCount"), 345);
    // The default 1 differs from the stored 0, so a store that took 0 for absent would fail.
    EXPECT_EQ(store.GetInt("AudioEnabled", 1), 0);
    EXPECT_TRUE(store.HasKey("AudioEnabled"));
    EXPECT_EQ(store.GetInt("Lowest"), INT_MIN);
    EXPECT_EQ(store.GetInt("Highest"), INT_MAX);
    EXPECT_FALSE(store.HasKey("Gone"));
    EXPECT_EQ(store.GetInt("Gone", 4), 4);
    EXPECT_EQ(store.GetInt("BonusLevelProgressCount", 1), 1);
    EXPECT_EQ(store.GetInt("LevelIndex"), 0);
    // Reading with a default must not create the key, so this check follows the GetInt above.
    EXPECT_FALSE(store.HasKey("LevelIndex"));
}

TEST(SettingsStore, DeleteAllEmptiesTheFileAndTheStoreStaysWritable) {
    TempDirectory dir;
    {
        SettingsStore store(dir.path());
        store.SetInt("LevelIndex", 7);
        store.SetInt("GemCount", 3);
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("LevelIndex"));
        store.SetInt("LoopIndex", 2);
    }
    SettingsStore store(dir.path());
    EXPECT_FALSE(store.HasKey("LevelIndex"));
    EXPECT_FALSE(store.HasKey("GemCount"));
    EXPECT_EQ(store.GetInt("LoopIndex"), 2);
}

// The sv suffix keeps the length: cut at its null byte, "a\0b" would become "a", and the later
// write of 8 would replace its 7.
TEST(SettingsStore, KeysThatLookLikeSqlStayData) {
    // Each key must come back with its own value, and must neither match nor harm the others.
    const std::vector<std::pair<std::string_view, int>> keys = {
        {"x'); DROP TABLE settings;--"sv, 1},
        {"' OR '1'='1"sv, 2},
        {"semi;colon"sv, 3},
        {"double\"quote"sv, 4},
        {"%"sv, 5},
        {""sv, 6},
        {"a\0b"sv, 7},
        {"a"sv, 8},
        {"Sk\xC3\xAEn_\xE2\x82\xAC"sv, 9},
    };
    TempDirectory dir;
    {
        SettingsStore store(dir.path());
        store.SetInt("plain", 100);
        for (const auto& [key, value] : keys) store.SetInt(key, value);
        // This key was never stored. Run as SQL instead of compared as text, its condition would
        // hold for every row and the reads below would find nothing.
        store.DeleteKey("' OR 1=1 --");
    }
    SettingsStore store(dir.path());
    EXPECT_EQ(store.GetInt("plain"), 100);
    for (const auto& [key, value] : keys) EXPECT_EQ(store.GetInt(key, -1), value) << key;
    store.DeleteKey("' OR '1'='1");
    store.DeleteKey("%");
    // Opened while the other store is still alive, so the two deletions must already be visible
    // without a close.
    SettingsStore reopened(dir.path());
    EXPECT_FALSE(reopened.HasKey("' OR '1'='1"));
    EXPECT_FALSE(reopened.HasKey("%"));
    EXPECT_EQ(reopened.GetInt("plain"), 100);
    EXPECT_EQ(reopened.GetInt("semi;colon"), 3);
}

TEST(SettingsStore, InMemoryStoreWorksWithoutAFile) {
    SettingsStore store;
    EXPECT_FALSE(store.persistent());
    store.SetInt("HapticsEnabled", 1);
    EXPECT_EQ(store.GetInt("HapticsEnabled"), 1);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("HapticsEnabled"));
}

TEST(SettingsStore, GameCodeFindsItAsAnEngineSystem) {
    TempDirectory dir;
    platform::Engine engine;
    // The engine owns the store. The directory is declared first and so outlives both.
    engine.AddSystem(std::make_unique<SettingsStore>(dir.path()));
    engine.RunFixedFrames(2);
    engine.system<SettingsStore>().SetInt("LastConsValue", 12);
    EXPECT_EQ(engine.system<SettingsStore>().GetInt("LastConsValue"), 12);
}

}  // namespace
