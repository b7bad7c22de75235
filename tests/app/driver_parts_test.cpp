// [Driver] The level's movable parts in the state reply, and set-part.
#include <gtest/gtest.h>

#include "driver_session.h"

namespace ballroute::test {
namespace {

using nlohmann::json;

TEST(DriverPartsTest, StateListsThePartsAndSetPartMovesAndSnapsOne) {
    TempDir dir;
    DriverSession session(dir.path());
    EXPECT_NE(session.Reply(R"({"cmd":"set-part","index":0,"value":30})")["error"].get<std::string>().find(
                  "no level"),
              std::string::npos);
    session.Send(R"({"cmd":"wait","seconds":1})");

    const json parts = session.Reply(R"({"cmd":"state"})")["level"]["parts"];
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]["name"], "RotatePart");
    EXPECT_EQ(parts[0]["type"], "Rotate");
    EXPECT_EQ(parts[1]["type"], "Slide");
    EXPECT_EQ(parts[1]["disabled"], false);
    ASSERT_TRUE(parts[1]["screen"].is_array());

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
    EXPECT_NEAR(session.Reply(R"({"cmd":"state"})")["level"]["parts"][0]["value"].get<double>(), 30.0, 1e-3);
    EXPECT_NE(session.Reply(R"({"cmd":"set-part","index":2,"value":0})")["error"].get<std::string>().find("\"index\""),
              std::string::npos);
}

}  // namespace
}  // namespace ballroute::test
