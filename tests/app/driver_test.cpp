// [Driver] Commands, replies and events through the driver's in-process entry.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver_session.h"

namespace ballroute::test {
namespace {

using nlohmann::json;

// Sends one session a series of commands that are malformed, unknown or lacking what they need.
// Each must be answered with an error that names the trouble, and the same driver must then still
// carry out good commands.
TEST(DriverTest, BadLinesGetAnErrorAndTheDriverGoesOn) {
    TempDir dir;
    DriverSession session(dir.path());
    const struct {
        // A std::string rather than a const char*, because the overlong line is put together at
        // run time: 2 << 20 is 2,097,152 characters of padding.
        std::string line;
        const char* error;
    } cases[] = {
        {"not json", "malformed command"},
        {R"({"cmd":"wait","seconds":1e701})", "malformed command: a number beyond the range of a double"},
        {"[1,2]", "needs a \"cmd\" string"},
        {R"({"cmd":7})", "needs a \"cmd\" string"},
        {R"({"cmd":"fly"})", "unknown command \"fly\""},
        {R"({"cmd":"fl\u0000y"})", R"(unknown command "fl\u0000y")"},
        {R"({"cmd":"frames","n":1,"pad":")" + std::string(std::size_t{2} << 20, 'x') + R"("})", "line too long"},
        {R"({"cmd":"wait"})", "\"seconds\" must be a number"},
        {R"({"cmd":"frames","n":1.5})", R"("n" must be an integer)"},
        {R"({"cmd":"pointer","action":"hover","x":0,"y":0})", "\"action\" must be"},
        {R"({"cmd":"drag","from":[0],"to":[1,1],"seconds":1})", "\"from\" must be [x, y]"},
        {R"({"cmd":"press","object":"NoSuchThing"})", "no object named \"NoSuchThing\""},
        {R"({"cmd":"screenshot","path":"x.png"})", "needs --window"},
        {R"({"cmd":"ads","mode":"free-money"})", "\"mode\" must be"},
    };
    for (const auto& c : cases) {
        // Reply parses the last line written, so even input that is not JSON has to be answered
        // with a line that is.
        const json reply = session.Reply(c.line);
        EXPECT_EQ(reply["ok"], false) << c.line;
        // An absent error reads as an empty string and fails the match with a message. Only 80
        // characters of the command are printed, which keeps the padded one from flooding the
        // output.
        EXPECT_NE(reply.value("error", "").find(c.error), std::string::npos) << c.line.substr(0, 80) << " -> " << reply;
    }
    // The count starts at 0, so 2 also shows that the refused frames and wait commands above
    // advanced nothing.
    EXPECT_EQ(session.Reply(R"({"cmd":"frames","n":2})")["frame"], 2);
    EXPECT_EQ(session.Reply(R"({"cmd":"ads","mode":"show-fails"})")["ok"], true);
}

// Checks the limits on counts, seconds and screen coordinates, and that a value outside them is
// refused before any frame is run.
TEST(DriverTest, NumbersOutOfRangeAreRefusedBeforeTheCommandRuns) {
    TempDir dir;
    DriverSession session(dir.path());
    // 2147483648 is one more than a 32-bit int can hold, and 1e300 is beyond any built-in integer
    // type. Converting such a double to an integer is undefined in C++, so the range has to be
    // checked on the number as it was read.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {R"({"cmd":"frames","n":1e12})", R"(frames: "n" must be an integer from 0 to 216000, got 1e+12)"},
        {R"({"cmd":"frames","n":2147483648})", "got 2147483648"},
        {R"({"cmd":"frames","n":1e300})", "got 1e+300"},
        {R"({"cmd":"frames","n":-1})", "got -1"},
        {R"({"cmd":"frames","n":"3"})", R"(got "3")"},
        {R"({"cmd":"wait","seconds":1e308})", R"(wait: "seconds" must be a number from 0 to 3600, got 1e+308)"},
        {R"({"cmd":"wait","seconds":-0.5})", "got -0.5"},
        {R"({"cmd":"drag","from":[0.2,0.5],"to":[0.8,0.5],"seconds":1e300})",
         R"(drag: "seconds" must be a number from 0 to 3600, got 1e+300)"},
        {R"({"cmd":"drag","from":[0.2,1.5],"to":[0.8,0.5],"seconds":1})",
         R"(drag: "from" must be [x, y] with x and y from 0 to 1, got [0.2,1.5])"},
        {R"({"cmd":"tap","x":1.5,"y":0.5})", R"(tap: "x" must be a number from 0 to 1, got 1.5)"},
        {R"({"cmd":"pointer","action":"down","x":0.5,"y":-0.1})", R"(pointer: "y" must be a number from 0 to 1)"},
    };
    for (const auto& c : cases) {
        const json reply = session.Reply(c.line);
        EXPECT_EQ(reply["ok"], false) << c.line;
        EXPECT_NE(reply.value("error", "").find(c.error), std::string::npos) << c.line << " -> " << reply;
    }
    // A refused command ran no frame.
    EXPECT_EQ(session.Reply(R"({"cmd":"state"})")["frame"], 0);
    // What counts is the value, not how it is written: 2.0 passes as an integer, while 1.5 is
    // refused in the test above.
    EXPECT_EQ(session.Reply(R"({"cmd":"frames","n":2.0})")["frame"], 2) << "a whole number written as a float";
}

TEST(DriverTest, AScreenshotThatCannotBeWrittenIsAnErrorReply) {
    TempDir dir;
    std::vector<std::string> taken;
    // Records the path before it throws, so the test can tell a failure inside the taker from a
    // command refused before the taker was called.
    DriverSession session(dir.path(), 1, [&taken](const std::string& path) {
        taken.push_back(path);
        throw std::runtime_error("cannot write " + path);
    });
    json reply = session.Reply(R"({"cmd":"screenshot","path":"/no/such/dir/shot.png"})");
    EXPECT_EQ(reply["ok"], false);
    // The text of the exception reaches the reply, with the command's name in front.
    EXPECT_EQ(reply.value("error", ""), "screenshot: cannot write /no/such/dir/shot.png");
    // The file name would end at the NUL: another file than the one asked for.
    reply = session.Reply(R"({"cmd":"screenshot","path":"shot\u0000.png"})");
    EXPECT_NE(reply.value("error", "").find(R"("path" must be a string without NUL)"), std::string::npos) << reply;
    // One entry only: the path with the NUL never got as far as the taker.
    EXPECT_EQ(taken, (std::vector<std::string>{"/no/such/dir/shot.png"}));
    // The exception did not end the driver, and the failed screenshots ran no frame of their own.
    EXPECT_EQ(session.Reply(R"({"cmd":"frames","n":1})")["frame"], 1);
}

TEST(DriverTest, WaitsAndStateFollowTheGameFromLaunchToTheFirstLevel) {
    TempDir dir;
    DriverSession session(dir.path());
    // State has to answer before the first frame too, when there is no level to describe.
    json state = session.Reply(R"({"cmd":"state"})");
    EXPECT_EQ(state["ok"], true);
    EXPECT_EQ(state["ready"], false);
    EXPECT_TRUE(state["level"].is_null());

    const auto lines = session.Send(R"({"cmd":"wait","seconds":1})");
    const json reply = json::parse(lines.back());
    // The fixed clock runs 60 frames to the second, so one second is exactly 60 frames however
    // long the test takes.
    EXPECT_EQ(reply["frame"], 60);
    EXPECT_NEAR(reply["time"].get<double>(), 1.0, 1e-9);
    // Events come before the reply, in the order they happened.
    std::vector<std::string> sdkCalls;
    // Stops one short of the end, since the last line is the reply and not an event.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const json event = json::parse(lines[i]);
        ASSERT_TRUE(event.contains("event")) << lines[i];
        if (event["event"] == "sdk") sdkCalls.push_back(event["call"]);
    }
    // The whole list is compared, so a repeated, extra or reordered call fails; events of other
    // kinds were left out above.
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
    // Send and not Reply, which would drop the sound event written before the reply.
    const auto pressLines = session.Send(R"({"cmd":"press","object":"SettingsButton"})");
    EXPECT_EQ(json::parse(pressLines.back())["ok"], true);
    // Compared as raw text, so the order of the keys and the lack of spaces matter here.
    EXPECT_NE(std::find(pressLines.begin(), pressLines.end(), R"({"event":"sound","type":"UiButtonPressed"})"),
              pressLines.end());
    json state = session.Reply(R"({"cmd":"state"})");
    // Opening the panel stops game time; closing it at the end of the test must bring the scale
    // back to 1.
    EXPECT_EQ(state["timeScale"], 0.0);
    // Refers into state, so state must not be assigned again while this is in use.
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
        // The loop also meets the reply, which has no event key. The empty fallback ends the
        // condition there, before the lookup of "key", which is undefined on a const json object
        // that lacks it.
        if (event.value("event", "") == "settings" && event["key"] == "AudioEnabled") {
            audioKey = true;
            EXPECT_EQ(event["value"], 1);
        }
    }
    // Without the flag the test would pass if no such event were written at all.
    EXPECT_TRUE(audioKey);
}

TEST(DriverTest, TwoRunsWithTheSameSeedAndCommandsPrintTheSameLines) {
    const char* script[] = {R"({"cmd":"wait","seconds":0.5})", R"({"cmd":"tap","x":0.5,"y":0.5})",
                            R"({"cmd":"drag","from":[0.2,0.6],"to":[0.8,0.6],"seconds":0.3})",
                            R"({"cmd":"press","object":"SettingsButton"})", R"({"cmd":"state"})"};
    // Each run gets its own folder and engine, so nothing the first one stored can alter the
    // second.
    std::vector<std::string> runs[2];
    for (auto& run : runs) {
        TempDir dir;
        DriverSession session(dir.path(), 7);
        for (const char* line : script)
            for (std::string& out : session.Send(line)) run.push_back(std::move(out));
    }
    // Complete lines are compared, events included, so wall-clock times or the folder's name,
    // which differs between the runs, must not appear in them.
    EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
}  // namespace ballroute::test
