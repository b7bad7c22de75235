// [SkinCatalogueCheck] A catalogue the shop cannot use is refused with its file and the JSON path
// of the fault, on a small content folder of three sound catalogues with one of them spoilt.
#include "flow/skin_catalogue_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "flow/game_content.h"
#include "game_fixture.h"
#include "platform/resources/resources.h"

namespace ballroute::testing {
namespace {

using nlohmann::json;

// A sound catalogue with one entry of each kind: a free default at index 0, a priced skin at 1 and
// one still to come at 2, without price or material. The cases below address these indices in
// their JSON paths.
json Catalogue(const char* type) {
    return {{"components",
             {{{"type", "SkinCatalogue"},
               {"skinType", type},
               {"skins",
                {{{"skinType", type}, {"skinImage", "tile"}, {"skinMaterial", "M"}, {"price", 0}},
                 {{"skinType", type}, {"skinImage", "tile"}, {"skinMaterial", "M"}, {"price", 100}},
                 {{"skinType", type}, {"skinImage", "tile"}, {"ComingSoon", true}}}}}}}};
}

void Write(const std::filesystem::path& file, const json& value) {
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be read straight away.
    std::ofstream(file) << value.dump(2);
}

// Writes a complete content folder into dir, lets spoil change the floor catalogue alone, and
// returns the errors found. Parts and balls stay sound, so an error can only come from the floor
// file or from the scene that names it.
std::vector<platform::ContentError> Check(const std::filesystem::path& dir, const std::function<void(json&)>& spoil) {
    Write(dir / "assets/skins.json", {{"materials", {{"M", {{"color", "#FFFFFF"}}}}}});
    // The check starts from this scene and finds the three catalogues through the paths on the
    // GameManager component, which are written without ".json".
    Write(dir / "scene/main.json",
          {{"children",
            {{{"name", "GameManager"},
              {"components",
               {{{"type", "GameManager"},
                 {"floorSkins", "skins/F"},
                 {"barrierSkins", "skins/P"},
                 {"ballSkins", "skins/B"}}}}}}}});
    json floor = Catalogue("Floor");
    spoil(floor);
    Write(dir / "skins/F.json", floor);
    Write(dir / "skins/P.json", Catalogue("Part"));
    Write(dir / "skins/B.json", Catalogue("Ball"));
    // Created after the files are written and anew for each folder, so nothing loaded for one case
    // can reach the next.
    platform::Resources resources(dir);
    RegisterGameContent(resources);
    return CheckSkinCatalogues(resources, "scene/main");
}

TEST(SkinCatalogueCheck, AFaultyCatalogueIsRefusedWithItsFileAndPlace) {
    const auto base = FreshDataDir();
    // The unspoilt folder must pass first; otherwise the errors below might come from the sample
    // content and not from the change each case makes.
    EXPECT_TRUE(Check(base / "sound", [](json&) {}).empty()) << "an entry still to come needs no material";

    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        const char* path;
        const char* detail;
    };
    const Case cases[] = {
        {"an entry without a material", [](json& c) { c["components"][0]["skins"][1].erase("skinMaterial"); },
         "/components/0/skins/1/skinMaterial", "missing material"},
        {"a negative price", [](json& c) { c["components"][0]["skins"][1]["price"] = -5; },
         "/components/0/skins/1/price", "negative price -5"},
        {"no entry at all", [](json& c) { c["components"][0]["skins"] = json::array(); }, "/components/0/skins",
         "no default entry"},
        {"a default still to come", [](json& c) { c["components"][0]["skins"][0]["ComingSoon"] = true; },
         "/components/0/skins/0/ComingSoon", "default entry"},
        {"a part skin among floors", [](json& c) { c["components"][0]["skins"][1]["skinType"] = "Part"; },
         "/components/0/skins/1/skinType", "Part skin in a catalogue of Floor skins"},
        {"a catalogue of the wrong kind",
         [](json& c) {
             // The entries change along with the catalogue. If they stayed Floor, each would also
             // clash with its own catalogue, and the case would no longer produce a single error.
             c["components"][0]["skinType"] = "Ball";
             for (auto& skin : c["components"][0]["skins"]) skin["skinType"] = "Ball";
         },
         "/components/0/skinType", "wants Floor skins, not Ball"},
        {"an icon that does not exist", [](json& c) { c["components"][0]["skins"][1]["skinImage"] = "tyle"; },
         "/components/0/skins/1/skinImage", "no sprite \"tyle\""},
        {"a root without a catalogue", [](json& c) { c["components"] = json::array(); }, "",
         "carries no SkinCatalogue"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto errors = Check(base / std::to_string(n++), c.spoil);
        // Exactly one error: a fault must not set off others. The assertion stops this test before
        // errors[0] would be read from an empty list.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].file(), "skins/F.json");
        EXPECT_EQ(errors[0].jsonPath(), c.path);
        // Only a part of the message is compared, so its wording around that part may change.
        EXPECT_NE(errors[0].detail().find(c.detail), std::string::npos) << errors[0].detail();
    }
}

TEST(SkinCatalogueCheck, TheShippedCataloguesPass) {
    platform::Resources resources(BALLROUTE_CONTENT_DIR);
    RegisterGameContent(resources);
    // Each error becomes a failure of its own, so one run lists all the faults in the shipped
    // catalogues.
    for (const auto& error : CheckSkinCatalogues(resources, "scene/main")) ADD_FAILURE() << error.what();
}

}  // namespace
}  // namespace ballroute::testing
