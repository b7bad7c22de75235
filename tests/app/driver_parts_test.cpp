// [Driver] The level's movable parts in the state reply, set-part, and the level's solution.
#include <gtest/gtest.h>

#include "driver_session.h"

namespace ballroute::test {
namespace {

using nlohmann::json;

// Moves a rotate part and a slide part by set-part and checks the value each one settles on, in
// the command's own reply and again in the state.
TEST(DriverPartsTest, StateListsThePartsAndSetPartMovesAndSnapsOne) {
    TempDir dir;
    DriverSession session(dir.path());
    // No frame has run yet, so index 0 is refused for want of a level.
    EXPECT_NE(session.Reply(R"({"cmd":"set-part","index":0,"value":30})")["error"].get<std::string>().find(
                  "no level"),
              std::string::npos);
    session.Send(R"({"cmd":"wait","seconds":1})");

    const json parts = session.Reply(R"({"cmd":"state"})")["level"]["parts"];
    // Fatal, because the lines below index into the array, and indexing a const json array past
    // its end is undefined.
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]["name"], "RotatePart");
    EXPECT_EQ(parts[0]["type"], "Rotate");
    EXPECT_EQ(parts[1]["type"], "Slide");
    EXPECT_EQ(parts[1]["disabled"], false);
    ASSERT_TRUE(parts[1]["screen"].is_array());

    // The value is where the part comes to rest, not what was asked for: 37 settles at 30 and -1.7
    // at -2.
    const struct {
        const char* line;
        double value;
    } moves[] = {
        {R"({"cmd":"set-part","index":0,"value":37})", 30.0},
        {R"({"cmd":"set-part","index":1,"value":-1.7})", -2.0},
    };
    for (const auto& m : moves) {
        const json reply = session.Reply(m.line);
        ASSERT_EQ(reply["ok"], true) << reply;
        EXPECT_NEAR(reply["value"].get<double>(), m.value, 1e-3) << m.line;
    }
    // Read again after part 1 has moved: the snapped angle was kept, and the other part's move
    // left it alone.
    EXPECT_NEAR(session.Reply(R"({"cmd":"state"})")["level"]["parts"][0]["value"].get<double>(), 30.0, 1e-3);
    // With two parts, 2 is the first index past the end.
    EXPECT_NE(session.Reply(R"({"cmd":"set-part","index":2,"value":0})")["error"].get<std::string>().find("\"index\""),
              std::string::npos);
}

TEST(DriverPartsTest, SetPartRefusesValuesThePartCannotTakeAndWrapsAngles) {
    TempDir dir;
    DriverSession session(dir.path());
    session.Send(R"({"cmd":"wait","seconds":1})");
    // Kept to show, after the loop, that the refused commands moved neither part.
    const json before = session.Reply(R"({"cmd":"state"})")["level"]["parts"];

    // Part 0 turns freely; part 1 slides 2 units either way.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {R"({"cmd":"set-part","index":0,"value":1e300})",
         R"(set-part: "value" must be a number from -360 to 360, got 1e+300)"},
        {R"({"cmd":"set-part","index":1,"value":1e300})", "got 1e+300"},
        {R"({"cmd":"set-part","index":1,"value":100})",
         R"(set-part: "value" must be within part 1's limits (2 left and 2 right of its start), got 100)"},
        {R"({"cmd":"set-part","index":1,"value":-2.5})", "got -2.5"},
        {R"({"cmd":"set-part","index":1.5,"value":0})", R"(set-part: "index" must be an integer from 0 to 1, got 1.5)"},
        {R"({"cmd":"set-part","index":0})", R"("value" must be a number from -360 to 360, got nothing)"},
    };
    // The errors are matched as substrings: the long entries pin the wording, the short ones only
    // the value echoed back.
    for (const auto& c : cases) {
        const json reply = session.Reply(c.line);
        EXPECT_EQ(reply["ok"], false) << c.line;
        EXPECT_NE(reply.value("error", "").find(c.error), std::string::npos) << c.line << " -> " << reply;
    }
    const json after = session.Reply(R"({"cmd":"state"})")["level"]["parts"];
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i]["value"], before[i]["value"]) << "part " << i;

    // -90 lies within the accepted -360 to 360 and is reported as the same direction counted from
    // 0: -90 + 360 = 270.
    EXPECT_NEAR(session.Reply(R"({"cmd":"set-part","index":0,"value":-90})")["value"].get<double>(), 270.0, 1e-3);
    EXPECT_NEAR(session.Reply(R"({"cmd":"set-part","index":1,"value":2})")["value"].get<double>(), 2.0, 1e-3)
        << "the end of the rail is within it";
}

// Level 1 of the game's track is a tutorial made from another level: its solution is on that
// template, not in its own file. The moves the driver reports win it through set-part and Go.
TEST(DriverPartsTest, SolutionGivesTheMovesThatWinTheLevelShown) {
    TempDir dir;
    // The seed and the empty screenshot taker are the defaults, written out only to reach the
    // fourth argument.
    DriverSession session(dir.path(), 1, {}, Tracks::Game);
    EXPECT_EQ(session.Reply(R"({"cmd":"solution"})")["error"], "solution: no level is being played");
    session.Send(R"({"cmd":"wait","seconds":1})");

    const json reply = session.Reply(R"({"cmd":"solution"})");
    ASSERT_EQ(reply["ok"], true) << reply;
    const json parts = session.Reply(R"({"cmd":"state"})")["level"]["parts"];
    // An empty list would skip the loop below, and the test would no longer show that the reported
    // moves matter.
    ASSERT_FALSE(reply["parts"].empty());
    for (const json& move : reply["parts"]) {
        const std::size_t index = move["index"].get<std::size_t>();
        ASSERT_LT(index, parts.size());
        EXPECT_EQ(move["name"], parts[index]["name"]);
        // Index and value go back just as they were reported, so solution has to use the same
        // numbering and units as set-part.
        const json set = session.Reply(json{{"cmd", "set-part"}, {"index", index}, {"value", move["value"]}}.dump());
        ASSERT_EQ(set["ok"], true) << set;
    }
    ASSERT_EQ(session.Reply(R"({"cmd":"press","object":"GoButton"})")["ok"], true) << "the solved tutorial shows Go";
    bool won = false;
    // Asks once per second of game time and stops at the win; the limit of 60 makes a level that
    // is never won fail instead of looping forever.
    for (int second = 0; second < 60 && !won; ++second) {
        session.Send(R"({"cmd":"wait","seconds":1})");
        won = session.Reply(R"({"cmd":"state"})")["level"]["completed"].get<bool>();
    }
    EXPECT_TRUE(won);
}

TEST(DriverPartsTest, SolutionOfALevelWithoutACompletionGroupIsRefused) {
    TempDir dir;
    DriverSession session(dir.path());
    // Gets past the other refusal, that no level is being played, so the error below is about the
    // level itself.
    session.Send(R"({"cmd":"wait","seconds":1})");
    const json reply = session.Reply(R"({"cmd":"solution"})");
    EXPECT_EQ(reply["ok"], false);
    EXPECT_NE(reply.value("error", "").find("solution: the level has no completion group"), std::string::npos) << reply;
}

}  // namespace
}  // namespace ballroute::test
