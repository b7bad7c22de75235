// [Options] The command line: values, flags and the errors a user sees.
#include <gtest/gtest.h>

#include "app/options.h"

namespace ballroute {
namespace {

TEST(OptionsTest, ReadsValuesAndFlags) {
    // Flags and valued options alternate, so a flag that swallowed its neighbour would show:
    // --window has to leave --seed in place to take 42.
    const Options o = ParseOptions({"--driver", "--window", "--seed", "42", "--data-dir", "/tmp/x", "--size", "720x1280"}, {});
    EXPECT_TRUE(o.driver);
    EXPECT_TRUE(o.window);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
}

TEST(OptionsTest, BadCommandLinesNameTheOption) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "ten"}, "--seed: expected a whole number"},
        {{"--size", "big"}, "--size: expected WIDTHxHEIGHT"},
        {{"--window"}, "go with --driver"},
        {{"--driver", "--frames", "3"}, "--driver takes its frames"},
        {{"--headless", "--screenshot", "a.png"}, "drop --headless"},
    };
    // A row passes when ParseOptions throws std::invalid_argument with the row's message somewhere
    // in its text, so the words round that fragment are free to change.
    for (const auto& c : cases) {
        try {
            ParseOptions(c.args, {});
            // Reached when a bad command line is accepted; without it a ParseOptions that throws
            // nothing would pass unnoticed.
            ADD_FAILURE() << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace ballroute
