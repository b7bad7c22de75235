// [Driver] The real program over pipes: one reply line per command, status 0 at the end; and
// what a restart finds after the program was killed.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "driver_session.h"
#include "platform/store/settings_store.h"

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

// The driver program on the real content, spoken to command by command; the destructor kills it
// with SIGKILL if the test has not, so no program outlives its test.
class DriverProgram {
public:
    explicit DriverProgram(const std::filesystem::path& dataDir) {
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDOUT_FILENO);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDERR_FILENO);
            for (const int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1], quiet}) close(fd);
            execl(BALLROUTE_EXECUTABLE, BALLROUTE_EXECUTABLE, "--driver", "--data-dir", dataDir.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        commands_ = fdopen(toChild[1], "w");
        replies_ = fdopen(fromChild[0], "r");
    }
    ~DriverProgram() {
        Kill();
        std::fclose(commands_);
        std::fclose(replies_);
    }
    DriverProgram(const DriverProgram&) = delete;
    DriverProgram& operator=(const DriverProgram&) = delete;

    // The reply to one command; events before it are skipped.
    nlohmann::json Send(const nlohmann::json& command) {
        std::fputs((command.dump() + "\n").c_str(), commands_);
        std::fflush(commands_);
        std::string line;
        for (int c; (c = std::fgetc(replies_)) != EOF;) {
            if (c != '\n') {
                line += static_cast<char>(c);
                continue;
            }
            nlohmann::json reply = nlohmann::json::parse(line);
            if (!reply.contains("event")) return reply;
            line.clear();
        }
        throw std::runtime_error("the program ended before replying to " + command.dump());
    }

    // No clean shutdown: the process stops wherever it is.
    void Kill() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
    }

    bool Shows(const std::string& name) {
        const nlohmann::json shown = Send({{"cmd", "state"}})["shown"];
        return std::find(shown.begin(), shown.end(), name) != shown.end();
    }

private:
    pid_t pid_ = 0;
    FILE* commands_ = nullptr;
    FILE* replies_ = nullptr;
};

// Level 1 is won with its arm at 135 degrees and pays 7 coins. The game is killed on the win
// panel, before "No Thanks": the restart plays level 2 with those 7 coins.
TEST(DriverProcessTest, AKillOnTheWinPanelKeepsTheNewLevelAndItsCoins) {
    TempDir dir;
    const std::filesystem::path data = dir.path() / "data";
    {
        DriverProgram game(data);
        ASSERT_EQ(game.Send({{"cmd", "frames"}, {"n", 2}})["ok"], true);
        ASSERT_EQ(game.Send({{"cmd", "state"}})["level"]["number"], 1);
        ASSERT_EQ(game.Send({{"cmd", "set-part"}, {"index", 0}, {"value", 135}})["ok"], true);
        ASSERT_EQ(game.Send({{"cmd", "press"}, {"object", "GoButton"}})["ok"], true);
        bool onPanel = false;
        for (int second = 0; second < 60 && !onPanel; ++second) {
            game.Send({{"cmd", "wait"}, {"seconds", 1}});
            onPanel = game.Shows("noThanksTextButton");
        }
        ASSERT_TRUE(onPanel) << "level 1 was not won";
        game.Send({{"cmd", "wait"}, {"seconds", 2}});
        ASSERT_TRUE(game.Shows("noThanksTextButton")) << "the panel waits for the player";
        game.Kill();
    }
    DriverProgram restarted(data);
    restarted.Send({{"cmd", "frames"}, {"n", 2}});
    const nlohmann::json state = restarted.Send({{"cmd", "state"}});
    EXPECT_EQ(state["level"]["number"], 2);
    EXPECT_EQ(state["coins"], 7);
    EXPECT_EQ(state["texts"].value("coinCountText", ""), "7");
}

// The player buys a ball skin in the shop and the game is killed at once, with the shop open:
// the restart has the skin owned and chosen and the coins spent, no more and no less.
TEST(DriverProcessTest, AKillAfterASkinPurchaseKeepsTheSkinChosenAndTheCoinsSpent) {
    TempDir dir;
    const std::filesystem::path data = dir.path() / "data";
    {
        DriverProgram first(data);
        first.Send({{"cmd", "frames"}, {"n", 2}});
        first.Send({{"cmd", "quit"}});
    }
    {
        // Coins as earlier wins would have left them.
        platform::SettingsStore store(data);
        store.SetInt("CoinCount", 500);
    }
    {
        DriverProgram game(data);
        ASSERT_EQ(game.Send({{"cmd", "frames"}, {"n", 2}})["ok"], true);
        ASSERT_EQ(game.Send({{"cmd", "press"}, {"object", "skinsButton"}})["ok"], true);
        ASSERT_EQ(game.Send({{"cmd", "press"}, {"object", "Tab2"}})["ok"], true);
        ASSERT_EQ(game.Send({{"cmd", "press"}, {"object", "SkinButton1"}})["ok"], true);
        game.Kill();
    }
    const platform::SettingsStore store(data);
    EXPECT_EQ(store.GetInt("CurrentSkinID_b"), 1);
    EXPECT_EQ(store.GetInt("SkinAcquired_b_1"), 1);
    const int coins = store.GetInt("CoinCount");
    EXPECT_LT(coins, 500);
    DriverProgram restarted(data);
    restarted.Send({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(restarted.Send({{"cmd", "state"}})["coins"], coins);
    restarted.Send({{"cmd", "press"}, {"object", "skinsButton"}});
    restarted.Send({{"cmd", "press"}, {"object", "Tab2"}});
    // Owned and chosen: a press of its cell changes nothing.
    ASSERT_EQ(restarted.Send({{"cmd", "press"}, {"object", "SkinButton1"}})["ok"], true);
    EXPECT_EQ(restarted.Send({{"cmd", "state"}})["coins"], coins);
}

}  // namespace
}  // namespace ballroute::test
