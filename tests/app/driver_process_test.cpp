// [Driver] The real program over pipes: one reply line per command, status 0 at the end.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "driver_session.h"

namespace ballroute::test {
namespace {

TEST(DriverProcessTest, ScriptOnStdinRepliesOnStdout) {
    TempDir dir;
    const std::filesystem::path script = dir.path() / "script.jsonl";
    std::ofstream(script) << R"({"cmd":"frames","n":3})" << "\n"
                          << "oops\n"
                          // Longer than any command: refused without reading it all in.
                          << R"({"cmd":"frames","n":5,"pad":")" << std::string(std::size_t{4} << 20, 'x') << "\"}\n"
                          << R"({"cmd":"state"})" << "\n"
                          << R"({"cmd":"quit"})" << "\n"
                          << R"({"cmd":"frames","n":1})" << "\n";  // after quit: never read
    const std::string command = std::string(BALLROUTE_EXECUTABLE) + " --driver --data-dir " +
                                (dir.path() / "data").string() + " < " + script.string() + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<nlohmann::json> replies;
    char buffer[1 << 16];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        const nlohmann::json line = nlohmann::json::parse(buffer);
        if (!line.contains("event")) replies.push_back(line);
    }
    const int status = pclose(pipe);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(replies.size(), 5u);
    EXPECT_EQ(replies[0]["frame"], 3);
    EXPECT_EQ(replies[1]["ok"], false);
    EXPECT_EQ(replies[2]["ok"], false);
    EXPECT_EQ(replies[3]["frame"], 3);
    EXPECT_EQ(replies[4], (nlohmann::json{{"ok", true}}));
}

}  // namespace
}  // namespace ballroute::test
