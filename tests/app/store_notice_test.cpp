// [App] The player is told on screen, for the whole run, when their progress cannot be saved.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "driver_session.h"

namespace ballroute::test {
namespace {

// The notice's text, or empty when none is shown.
std::string Notice(DriverSession& session) {
    session.Reply(R"({"cmd":"frames","n":2})");
    return session.Reply(R"({"cmd":"state"})")["texts"].value("storeNotice", "");
}

TEST(StoreNoticeTest, ThePlayerIsToldOnScreenWhenProgressCannotBeSaved) {
    TempDir dir;
    {
        DriverSession saving(dir.path() / "data");
        EXPECT_EQ(Notice(saving), "") << "nothing to tell while progress is saved";
    }
    {
        // A file where the data folder should be: no store can be opened at all.
        std::ofstream(dir.path() / "blocker") << "x";
        DriverSession unsaved(dir.path() / "blocker" / "data");
        EXPECT_NE(Notice(unsaved).find("will not be saved"), std::string::npos);
    }
}

}  // namespace
}  // namespace ballroute::test
