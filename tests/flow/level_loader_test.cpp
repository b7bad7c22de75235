/*
 * Checks how a catalogue entry's location and name become the resource path of its level. The
 * entries are plain values, so no engine, scene or content folder is needed.
 */
#include "flow/level_loader.h"

#include <gtest/gtest.h>

namespace ballroute {
namespace {

TEST(LevelLoader, ResourcePathJoinsBaseFolderAndName) {
    using Location = LevelLoader::ResourceLocation;
    struct Case {
        Location location;
        const char* name;
        const char* expected;
    };
    // Each location has its own folder under levels/ except NotSpecified, which adds no segment
    // and no second slash: the name Test gives levels/Test.
    const Case cases[] = {
        {Location::Standard, "Level1", "levels/standard/Level1"},
        {Location::Easy, "Level2", "levels/easy/Level2"},
        {Location::AltBonusLevels, "B1", "levels/alt-bonus-levels/B1"},
        {Location::ComplexEasy, "C", "levels/complex-and-easy/C"},
        {Location::Diamonds, "D", "levels/diamonds/D"},
        {Location::MultiSequence, "M", "levels/multi-sequence/M"},
        {Location::Openings, "O", "levels/openings/O"},
        {Location::Pipes, "Level12", "levels/pipes/Level12"},
        {Location::Portals, "P", "levels/portals/P"},
        {Location::Shooters, "S", "levels/shooters/S"},
        {Location::ShootersNonBonus, "S2", "levels/shooters-non-bonus-level-versions/S2"},
        {Location::Triangles, "T", "levels/triangles/T"},
        {Location::NotSpecified, "Test", "levels/Test"},
    };
    for (const Case& c : cases) {
        LevelLoader entry;
        entry.name = c.name;
        entry.location = c.location;
        EXPECT_EQ(entry.GetResourcePath(), c.expected);
    }
}

// The casts make values that no enumerator has, one on each side of the thirteen locations
// numbered 0 to 12. The lookup must answer both with an empty folder instead of indexing outside
// its table.
TEST(LevelLoader, LocationOutsideTheTableHasNoFolder) {
    EXPECT_EQ(LevelLoader::FolderOf(static_cast<LevelLoader::ResourceLocation>(13)), "");
    EXPECT_EQ(LevelLoader::FolderOf(static_cast<LevelLoader::ResourceLocation>(-1)), "");
}

}  // namespace
}  // namespace ballroute
