// [ContentCheck] Every bad file of a content folder is reported once; the program's exit status
// tells CI whether the folder is good.
#include <sys/wait.h>

#include <cstdio>
#include <memory>

#include <gtest/gtest.h>

#include "platform/resources/content_check.h"
#include "test_components.h"

using namespace testing_content;

namespace {

TEST(ContentCheckTest, ReportsEachBadFileOnce) {
    TempContent content;
    content.CopyFixtures();
    content.Write("bad_json.json", "{\"name\": ");
    content.Write("levels/uses_broken.json", R"({"children": [{"template": "parts/broken"}]})");
    content.Write("parts/broken.json", R"({"components": [{"type": "Turret", "balls": 3}]})");
    content.Write("assets/more.json", R"({"tints": {"Pink": {"color": "pink"}}})");
    platform::Resources resources(content.dir());
    RegisterTestContent(resources);

    std::vector<std::string> files;
    for (const platform::ContentError& error : platform::CheckContent(resources)) files.push_back(error.file());
    // levels/uses_broken.json fails only through parts/broken.json, which is reported for it.
    EXPECT_EQ(files, (std::vector<std::string>{"bad_json.json", "parts/broken.json", "assets/more.json"}));
}

struct CheckerRun {
    int status;
    std::string output;
};

CheckerRun RunChecker(const std::string& folder) {
    const std::string command = std::string(BALLROUTE_CONTENT_CHECK) + " " + folder + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    CheckerRun run{-1, {}};
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe.get())) run.output += buffer;
    const int status = pclose(pipe.release());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(ContentCheckTest, ProgramExitsOneOnABadFolderAndZeroOnAGoodOne) {
    const std::string fixtures = std::string(BALLROUTE_TEST_CONTENT_DIR) + "/content-check/";
    const CheckerRun good = RunChecker(fixtures + "good");
    EXPECT_EQ(good.status, 0) << good.output;

    const CheckerRun bad = RunChecker(fixtures + "bad");
    EXPECT_EQ(bad.status, 1) << bad.output;
    EXPECT_NE(bad.output.find("bad_json.json: bad JSON at line 4, column 1"), std::string::npos) << bad.output;
    EXPECT_NE(bad.output.find(R"(unknown_type.json: /components/0/type: unknown component type "NoSuchController")"),
              std::string::npos)
        << bad.output;
    EXPECT_EQ(bad.output.find("fine.json"), std::string::npos) << bad.output;
}

}  // namespace
