// [BadContent] Content the game cannot take stops the content checker and the game alike, with an
// error that names the file and the place in it: never a crash, a hang or a silent pass. Each case
// spoils a copy of a small catalogue (the real scene, prefabs and themes, one solvable level that
// is both its track and its bonus list) and runs both programs on it.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tools/scratch_folder.h"

namespace ballroute {
namespace {

using Json = nlohmann::ordered_json;

// Both macros must expand to string literals; the next line joins one to its path by literal
// concatenation.
const std::filesystem::path kContent = BALLROUTE_CONTENT_DIR;
const std::filesystem::path kSolvable = BALLROUTE_TEST_CONTENT_DIR "/level-verifier/levels/verifier/Solvable.json";

// A file that cannot be opened gives an empty string, not an exception.
std::string ReadText(const std::filesystem::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

// An ofstream creates no folders, hence the first step. The temporary stream closes at the end of
// its statement, so a program started afterwards reads the complete text.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// An object whose children nest depth levels deep, one child each.
std::string Nested(int depth) {
    // Put together as text, so the test itself never builds or walks a JSON value of that depth.
    // Nested(1) is {"children": [{}]}.
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"children": [)";
    text += "{}";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

// The folder of one case: levels/bad/Level is the solvable level, played first; the scene's game
// manager takes the catalogue and any further fields from manager.
class Catalogue {
public:
    Catalogue() : scratch_("ballroute-test-bad-content") {
        // Creates content() as well, which has to exist before links can be placed in it.
        std::filesystem::create_directories(content() / "scene");
        // These are links to the real folders, not copies: a case that wrote below them would
        // change the real content.
        for (const char* folder : {"assets", "prefabs", "themes"})
            std::filesystem::create_directory_symlink(kContent / folder, content() / folder);
        // The real scene is linked under another name because Write makes its own scene/main.json,
        // which uses this one as its template.
        std::filesystem::create_symlink(kContent / "scene/main.json", content() / "scene/game.json");
        // The braces make arrays of one element each, which is why the errors speak of
        // levelLoaderTracks[0].levels[0].
        manager["levelLoaderTracks"] = {{{"name", "Bad"}, {"levels", {Entry("bad/Level")}}}};
        manager["bonusLevelLoaders"] = {Entry("bad/Level")};
        levelText = ReadText(kSolvable);
    }

    // The name is relative to the levels folder: "bad/Level" is the file levels/bad/Level.json.
    static Json Entry(const char* name) { return {{"name", name}, {"location", "NotSpecified"}}; }

    std::filesystem::path content() const { return scratch_.path() / "content"; }
    std::filesystem::path data() const { return scratch_.path() / "data"; }
    std::filesystem::path levelFile() const { return content() / "levels/bad/Level.json"; }

    // The result goes back into levelText, so edits add up. The text must still parse at that
    // point: a spoil that breaks the JSON has to come after any edit.
    void EditLevel(const std::function<void(Json&)>& edit) {
        Json level = Json::parse(levelText);
        edit(level);
        levelText = level.dump(2);
    }

    // Run this after the spoil, since only what manager and levelText hold now reaches the disk.
    // It works on a copy of manager, so the object stays unchanged.
    void Write() const {
        Json gameManager = manager;
        gameManager["type"] = "GameManager";
        // The fields land in the first component of the GameManager override, hence the
        // /overrides/GameManager/components/0 in the expected errors.
        const Json scene = {{"template", "scene/game"},
                            {"overrides", {{"GameManager", {{"components", {gameManager}}}}}}};
        WriteText(content() / "scene/main.json", scene.dump(2));
        // Writing is skipped for an empty text so that a case can put something else in the file's
        // place, such as the link to itself.
        if (!levelText.empty()) WriteText(levelFile(), levelText);
    }

    Json manager = Json::object();
    std::string levelText;  // empty: the case makes the file itself

private:
    ScratchFolder scratch_;
};

// A status of -1 means the command did not end by a normal exit.
struct ProgramRun {
    int status;
    std::string output;
};

// Standard error and output of a program; a run cut off by the time limit has status 124.
ProgramRun RunProgram(const std::string& command) {
    // The deleter closes the pipe if appending to the output throws. The command goes through the
    // shell, which splits it at spaces, and 2>&1 is needed because popen reads standard output
    // only.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("timeout 60 " + command + " 2>&1").c_str(), "r"), pclose);
    ProgramRun run{-1, {}};
    // A line longer than the buffer arrives in pieces, which the loop joins again.
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe.get())) run.output += buffer;
    // release() gives up the pipe so that it is closed once, here, where the status is wanted. The
    // loop has read to the end of the output by now, so the program cannot be stuck on a full pipe
    // while pclose waits for it.
    const int status = pclose(pipe.release());
    // WEXITSTATUS has a meaning only after a normal exit, so that is tested first.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct BadCase {
    const char* name;
    // Called on a fresh catalogue before it is written; it may change manager or levelText, or
    // create files itself.
    std::function<void(Catalogue&)> spoil;
    std::vector<std::string> checker;  // what the checker's output holds
    // The default lets a case leave this out when both programs must report the same text.
    std::vector<std::string> game = {};  // what the game's output holds; empty: the checker's
};

// GoogleTest finds this by argument lookup and prints the case's name where it would otherwise
// dump the bytes of the struct.
void PrintTo(const BadCase& bad, std::ostream* out) { *out << bad.name; }

// This and kEntry have to stay above kCases, which copies them while it is initialised: globals of
// one source file are set up in the order they are written.
const std::string kLevel = "levels/bad/Level.json: ";
const std::string kEntry = R"(scene/main.json: GameManager.levelLoaderTracks[0].levels[0]: level "levels/bad/Level")";

// Relies on the LevelController being the first component of the level's root, as the expected
// path /components/0/ballCount does.
void SetBallCount(Catalogue& c, long long count) {
    c.EditLevel([count](Json& level) { level["components"][0]["ballCount"] = count; });
}

// Relies on the gate being the root's fifth child, with the edited fields in its first component.
// Reordering the children of Solvable.json would break this and the expected paths alike.
void SetGate(Catalogue& c, const char* field, const Json& value) {
    c.EditLevel([&](Json& level) { level["children"][4]["components"][0][field] = value; });
}

// Most expected texts name the file, the place, the rule and the value found. Some values are
// chosen to pass one check and fail the next: 1e308 fits a double but not a float, and a
// ballPoolSize of 5 is within 1 to 1000 but too small for the level's ballCount of 10.
const BadCase kCases[] = {
    {"ballCount beyond a double",
     [](Catalogue& c) {
         // Edited as text, because EditLevel would have to parse 1e400, which the JSON library
         // refuses. The 15 is the length of the text searched for, so the two must change
         // together.
         const std::size_t at = c.levelText.find("\"ballCount\": 10");
         c.levelText.replace(at, 15, "\"ballCount\": 1e400");
     },
     {kLevel + "/components/0/ballCount: expected a number within the range of a double, got 1e400"}},
    {"children nested without end", [](Catalogue& c) { c.levelText = Nested(100000); },
     {kLevel + "/children/0/children/0/children/0", "objects nest more than 64 levels deep"}},
    {"level file linked to itself",
     [](Catalogue& c) {
         // Emptying the text keeps Write away from the link. Its target is relative to its own
         // folder, so Level.json leads back to itself and cannot be opened. The checker reports
         // that error, while the game reports the level as not existing, so this case lists both.
         c.levelText.clear();
         std::filesystem::create_directories(c.levelFile().parent_path());
         std::filesystem::create_symlink("Level.json", c.levelFile());
     },
     {kLevel + "cannot read the file: Too many levels of symbolic links"},
     {kEntry + " does not exist"}},
    {"movable type by an unlisted number", [](Catalogue& c) { SetGate(c, "movableType", 7); },
     {kLevel + "/children/4/components/0/movableType: expected one of Rotate, Slide or its number, got 7"}},
    {"snapFrequency of zero", [](Catalogue& c) { SetGate(c, "snapFrequency", 0); },
     {kLevel + "/children/4/components/0/snapFrequency: expected a number from 0.01 to 360, got 0"}},
    {"ballCount at the top of int", [](Catalogue& c) { SetBallCount(c, 2147483647); },
     {kLevel + "/components/0/ballCount: expected an integer from 1 to 1000, got 2147483647"}},
    {"ballCount of zero", [](Catalogue& c) { SetBallCount(c, 0); },
     {kLevel + "/components/0/ballCount: expected an integer from 1 to 1000, got 0"}},
    {"negative ballCount", [](Catalogue& c) { SetBallCount(c, -5); },
     {kLevel + "/components/0/ballCount: expected an integer from 1 to 1000, got -5"}},
    {"position beyond a float",
     [](Catalogue& c) { c.EditLevel([](Json& level) { level["children"][1]["transform"]["position"][1] = 1e308; }); },
     {kLevel + "/children/1/transform/position/1: expected a number from -3.40282e+38 to 3.40282e+38, got 1e+308"}},
    {"huge ball pool", [](Catalogue& c) { c.manager["ballPoolSize"] = 1000000; },
     {"scene/main.json: /overrides/GameManager/components/0/ballPoolSize: expected an integer from 1 to 1000, got "
      "1000000"}},
    {"negative ball pool", [](Catalogue& c) { c.manager["ballPoolSize"] = -1; },
     {"scene/main.json: /overrides/GameManager/components/0/ballPoolSize: expected an integer from 1 to 1000, got -1"}},
    {"ball pool smaller than a level's ballCount", [](Catalogue& c) { c.manager["ballPoolSize"] = 5; },
     {kEntry + " cannot be played: its ballCount of 10 is more than the 5 balls of GameManager.ballPoolSize"}},
    {"level without a turret", [](Catalogue& c) { c.EditLevel([](Json& level) { level["children"].erase(1); }); },
     {kEntry + " cannot be played: no turret (a BallTurretController) among its root's children"}},
    {"level root without a LevelController",
     [](Catalogue& c) { c.EditLevel([](Json& level) { level["components"] = Json::array(); }); },
     {kEntry + " cannot be played: its root carries no LevelController"}},
    {"missing level",
     [](Catalogue& c) { c.manager["levelLoaderTracks"][0]["levels"][0] = Catalogue::Entry("bad/Nowhere"); },
     {R"(scene/main.json: GameManager.levelLoaderTracks[0].levels[0]: level "levels/bad/Nowhere" does not exist )"
      "(no file levels/bad/Nowhere.json)"}},
    {"missing bonus level", [](Catalogue& c) { c.manager["bonusLevelLoaders"][0] = Catalogue::Entry("bad/NoBonus"); },
     {R"(scene/main.json: GameManager.bonusLevelLoaders[0]: level "levels/bad/NoBonus" does not exist )"
      "(no file levels/bad/NoBonus.json)"}},
    {"callout of a kind the game does not know",
     [](Catalogue& c) { c.manager["ladderCalloutPrefab"] = "prefabs/callouts/BombCallout"; },
     {"scene/main.json: /overrides/GameManager/components/0/ladderCalloutPrefab: "}},
    {"missing theme", [](Catalogue& c) { c.manager["themePrefabNames"] = {"Plain", "Nowhere"}; },
     {R"(scene/main.json: GameManager.themePrefabNames[1]: template "themes/Nowhere" does not exist )"
      "(no file themes/Nowhere.json)"}},
};

// Holds no state: the parameter is the case, and the test body makes a new Catalogue for each.
class BadContentTest : public ::testing::TestWithParam<BadCase> {};

// The status must be exactly 1, which tells a reported error from a silent pass (0), a run cut off
// for time (124) and an abnormal end (-1). EXPECT lets one run list every missing part.
void ExpectHolds(const ProgramRun& run, const std::vector<std::string>& parts, const char* program) {
    EXPECT_EQ(run.status, 1) << program << " output:\n" << run.output;
    for (const std::string& part : parts)
        EXPECT_NE(run.output.find(part), std::string::npos) << program << " lacks: " << part << "\n" << run.output;
}

TEST_P(BadContentTest, CheckerAndGameStopWithTheFileAndPlace) {
    const BadCase& bad = GetParam();
    Catalogue catalogue;
    // The spoil has to precede Write, which turns the changed fields into files.
    bad.spoil(catalogue);
    catalogue.Write();

    ExpectHolds(RunProgram(std::string(BALLROUTE_CONTENT_CHECK) + " " + catalogue.content().string()), bad.checker,
                "checker");
    // The frame limit makes a game that wrongly accepts the content end by itself, with a status
    // that fails the check, instead of playing on until the time limit.
    ExpectHolds(RunProgram(std::string(BALLROUTE_GAME) + " --headless --frames 120 --content " +
                           catalogue.content().string() + " --data-dir " + catalogue.data().string()),
                bad.game.empty() ? bad.checker : bad.game, "game");
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfFault, BadContentTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BadCase>& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so "ballCount of zero" becomes ballCount_of_zero. Names must
                             // still differ after that replacement.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The unspoilt catalogue passes the checker and plays, so every failure above is the spoil's.
TEST(BadContent, TheUnspoiltCataloguePassesAndPlays) {
    Catalogue catalogue;
    catalogue.Write();
    const ProgramRun check = RunProgram(std::string(BALLROUTE_CONTENT_CHECK) + " " + catalogue.content().string());
    // EXPECT, not ASSERT, so the game is tried even if the checker fails.
    EXPECT_EQ(check.status, 0) << check.output;
    // Same arguments as in the spoilt runs, so the only difference between them is the content.
    const ProgramRun game = RunProgram(std::string(BALLROUTE_GAME) + " --headless --frames 120 --content " +
                                catalogue.content().string() + " --data-dir " + catalogue.data().string());
    EXPECT_EQ(game.status, 0) << game.output;
}

}  // namespace
}  // namespace ballroute
