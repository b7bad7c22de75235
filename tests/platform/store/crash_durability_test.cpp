// [SettingsStore] A writer killed with SIGKILL mid-stream loses no write that had returned.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <gtest/gtest.h>

#include "platform/store/settings_store.h"
#include "temp_directory.h"

using platform::SettingsStore;

namespace {

constexpr const char* kCounter = "Counter";

// Writes ever larger values and reports each one on `report` once SetInt has returned.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& dir, int report) {
    SettingsStore store(dir);
    for (int value = store.GetInt(kCounter) + 1;; ++value) {
        store.SetInt(kCounter, value);
        if (write(report, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) _exit(1);
    }
}

// False at end of stream.
bool ReadReport(int fd, int& value) {
    auto* bytes = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = read(fd, bytes + got, sizeof value - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

TEST(SettingsStoreCrash, KilledWriterLosesNoReturnedWrite) {
    TempDirectory dir;
    // Several rounds kill at different points; each reopen also recovers the previous crash.
    for (const int reportsBeforeKill : {1, 40, 173, 500}) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            WriteUntilKilled(dir.path(), pipeEnds[1]);
        }
        close(pipeEnds[1]);

        int last = 0;
        int value = 0;
        for (int seen = 0; seen < reportsBeforeKill && ReadReport(pipeEnds[0], value); ++seen) last = value;
        kill(child, SIGKILL);
        // Reports already in the pipe were writes that returned before the kill.
        while (ReadReport(pipeEnds[0], value)) last = value;
        close(pipeEnds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended on its own";

        SettingsStore reopened(dir.path());
        ASSERT_TRUE(reopened.persistent());
        // The child may have finished one more write than it managed to report.
        const int stored = reopened.GetInt(kCounter);
        EXPECT_GE(stored, last) << "after " << reportsBeforeKill << " reports";
        EXPECT_LE(stored, last + 1);
    }
}

}  // namespace
