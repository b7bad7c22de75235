// [Driver] Commands, replies and events through the driver's in-process entry.
#include <gtest/gtest.h>

#include "driver_session.h"

namespace ballroute::test {
namespace {

using nlohmann::json;

TEST(DriverTest, BadLinesGetAnErrorAndTheDriverGoesOn) {
    TempDir dir;
    DriverSession session(dir.path());
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"not json", "malformed command"},
        {"[1,2]", "needs a \"cmd\" string"},
        {R"({"cmd":7})", "needs a \"cmd\" string"},
        {R"({"cmd":"fly"})", "unknown command \"fly\""},
        {R"({"cmd":"wait"})", "\"seconds\" must be a number"},
        {R"({"cmd":"frames","n":1.5})", "whole number"},
        {R"({"cmd":"pointer","action":"hover","x":0,"y":0})", "\"action\" must be"},
        {R"({"cmd":"drag","from":[0],"to":[1,1],"seconds":1})", "\"from\" must be [x, y]"},
        {R"({"cmd":"press","object":"NoSuchThing"})", "no object named \"NoSuchThing\""},
        {R"({"cmd":"screenshot","path":"x.png"})", "needs --window"},
        {R"({"cmd":"ads","mode":"free-money"})", "\"mode\" must be"},
    };
    for (const auto& c : cases) {
        const json reply = session.Reply(c.line);
        EXPECT_EQ(reply["ok"], false) << c.line;
        EXPECT_NE(reply["error"].get<std::string>().find(c.error), std::string::npos) << c.line << " -> " << reply;
    }
    EXPECT_EQ(session.Reply(R"({"cmd":"frames","n":2})")["frame"], 2);
    EXPECT_EQ(session.Reply(R"({"cmd":"ads","mode":"show-fails"})")["ok"], true);
}

TEST(DriverTest, WaitsAndStateFollowTheGameFromLaunchToTheFirstLevel) {
    TempDir dir;
    DriverSession session(dir.path());
    json state = session.Reply(R"({"cmd":"state"})");
    EXPECT_EQ(state["ok"], true);
    EXPECT_EQ(state["ready"], false);
    EXPECT_TRUE(state["level"].is_null());

    const auto lines = session.Send(R"({"cmd":"wait","seconds":1})");
    const json reply = json::parse(lines.back());
    EXPECT_EQ(reply["frame"], 60);
    EXPECT_NEAR(reply["time"].get<double>(), 1.0, 1e-9);
    // Events come before the reply, in the order they happened.
    std::vector<std::string> sdkCalls;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const json event = json::parse(lines[i]);
        ASSERT_TRUE(event.contains("event")) << lines[i];
        if (event["event"] == "sdk") sdkCalls.push_back(event["call"]);
    }
    EXPECT_EQ(sdkCalls, (std::vector<std::string>{"initialize", "levelStarted"}));

    state = session.Reply(R"({"cmd":"state"})");
    EXPECT_EQ(state["ready"], true);
    EXPECT_EQ(state["level"]["number"], 1);
    EXPECT_EQ(state["level"]["name"], "level_0001");
    EXPECT_EQ(state["level"]["path"], "levels/fixtures/catalogue/Level1");
    EXPECT_EQ(state["timeScale"], 1.0);
}

TEST(DriverTest, PressGoesThroughTheInterfaceLikeATap) {
    TempDir dir;
    DriverSession session(dir.path());
    session.Send(R"({"cmd":"wait","seconds":0.5})");
    const json found = session.Reply(R"({"cmd":"find","object":"SettingsButton"})");
    ASSERT_EQ(found["found"], true);
    EXPECT_EQ(found["active"], true);
    ASSERT_TRUE(found["screen"].is_array());

    // Hidden until the settings button opens the panel.
    EXPECT_NE(session.Reply(R"({"cmd":"press","object":"CloseButton"})")["error"].get<std::string>().find("hidden"),
              std::string::npos);
    const auto pressLines = session.Send(R"({"cmd":"press","object":"SettingsButton"})");
    EXPECT_EQ(json::parse(pressLines.back())["ok"], true);
    EXPECT_NE(std::find(pressLines.begin(), pressLines.end(), R"({"event":"sound","type":"UiButtonPressed"})"),
              pressLines.end());
    json state = session.Reply(R"({"cmd":"state"})");
    EXPECT_EQ(state["timeScale"], 0.0);
    const auto& shown = state["shown"];
    EXPECT_NE(std::find(shown.begin(), shown.end(), "panelSettings"), shown.end());
    // The panel covers the HUD button under it.
    EXPECT_NE(session.Reply(R"({"cmd":"press","object":"SettingsButton"})")["error"].get<std::string>().find("covered"),
              std::string::npos);

    EXPECT_EQ(session.Reply(R"({"cmd":"press","object":"CloseButton"})")["ok"], true);
    EXPECT_EQ(session.Reply(R"({"cmd":"state"})")["timeScale"], 1.0);
}

TEST(DriverTest, StoredWritesAreReportedAsSettingsEvents) {
    TempDir dir;
    DriverSession session(dir.path());
    const auto lines = session.Send(R"({"cmd":"wait","seconds":0.2})");
    bool audioKey = false;
    for (const std::string& line : lines) {
        const json event = json::parse(line);
        if (event.value("event", "") == "settings" && event["key"] == "AudioEnabled") {
            audioKey = true;
            EXPECT_EQ(event["value"], 1);
        }
    }
    EXPECT_TRUE(audioKey);
}

TEST(DriverTest, TwoRunsWithTheSameSeedAndCommandsPrintTheSameLines) {
    const char* script[] = {R"({"cmd":"wait","seconds":0.5})", R"({"cmd":"tap","x":0.5,"y":0.5})",
                            R"({"cmd":"drag","from":[0.2,0.6],"to":[0.8,0.6],"seconds":0.3})",
                            R"({"cmd":"press","object":"SettingsButton"})", R"({"cmd":"state"})"};
    std::vector<std::string> runs[2];
    for (auto& run : runs) {
        TempDir dir;
        DriverSession session(dir.path(), 7);
        for (const char* line : script)
            for (std::string& out : session.Send(line)) run.push_back(std::move(out));
    }
    EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
}  // namespace ballroute::test
