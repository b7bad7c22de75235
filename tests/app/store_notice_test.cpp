// [App] The player is told on screen, for the whole run, when their progress cannot be saved.
#include <sys/stat.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "../platform/store/unprivileged.h"
#include "driver_session.h"
#include "platform/store/settings_store.h"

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
    {
        const std::filesystem::path data = dir.path() / "read-only";
        { DriverSession first(data); }
        ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
        ASSERT_EQ(chmod(data.c_str(), 0555), 0);
        ASSERT_EQ(chmod((data / platform::SettingsStore::kFileName).c_str(), 0444), 0);
        EXPECT_EQ(RunUnprivileged([&] {
                      DriverSession readOnly(data);
                      const std::string notice = Notice(readOnly);
                      return notice.find("will not be saved") != std::string::npos ? "" : "notice: " + notice;
                  }),
                  "");
        ASSERT_EQ(chmod(data.c_str(), 0755), 0);
    }
}

}  // namespace
}  // namespace ballroute::test
