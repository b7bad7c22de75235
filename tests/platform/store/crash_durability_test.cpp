// [SettingsStore] A writer killed with SIGKILL mid-stream loses no write that had returned, and
// leaves a change of several keys whole or not at all.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <functional>
#include <initializer_list>

#include <gtest/gtest.h>

#include "platform/store/settings_store.h"
#include "temp_directory.h"

using platform::SettingsStore;

namespace {

// Stores the step-th value of a run; `Read` gives back the step the file holds.
struct Writer {
    std::function<void(SettingsStore&, int step)> write;
    std::function<int(const SettingsStore&)> read;
};

// Writes ever larger steps and reports each one on `report` once its write has returned.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& dir, const Writer& writer, int report) {
    SettingsStore store(dir);
    for (int step = writer.read(store) + 1;; ++step) {
        writer.write(store, step);
        if (write(report, &step, sizeof step) != static_cast<ssize_t>(sizeof step)) _exit(1);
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

// Several rounds kill at different points; each reopen also recovers the previous crash.
void ExpectKilledWriterLosesNothing(const Writer& writer, std::initializer_list<int> reportsBeforeEachKill) {
    TempDirectory dir;
    for (const int reportsBeforeKill : reportsBeforeEachKill) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            WriteUntilKilled(dir.path(), writer, pipeEnds[1]);
        }
        close(pipeEnds[1]);

        int last = 0;
        int value = 0;
        for (int seen = 0; seen < reportsBeforeKill && ReadReport(pipeEnds[0], value); ++seen) last = value;
        // Killing at once would mostly hit the start of the next write; a varying wait reaches
        // every part of it.
        usleep(static_cast<useconds_t>(reportsBeforeKill * 7919 % 9000));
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
        const int stored = writer.read(reopened);
        EXPECT_GE(stored, last) << "after " << reportsBeforeKill << " reports";
        EXPECT_LE(stored, last + 1);
    }
}

TEST(SettingsStoreCrash, KilledWriterLosesNoReturnedWrite) {
    ExpectKilledWriterLosesNothing({[](SettingsStore& store, int step) { store.SetInt("Counter", step); },
                                    [](const SettingsStore& store) { return store.GetInt("Counter"); }},
                                   {1, 40, 173, 500});
}

// A level position that wraps into the next loop, stored with the number of steps taken: a kill
// between any two of the keys would leave them disagreeing (at a wrap, a whole loop lost).
TEST(SettingsStoreCrash, KilledWriterLeavesEachChangeOfSeveralKeysWholeOrAbsent) {
    constexpr int kLength = 5;
    ExpectKilledWriterLosesNothing(
        {[](SettingsStore& store, int step) {
             const std::array<platform::SettingsWrite, 3> change = {
                 {{"LevelIndex", step % kLength}, {"LoopIndex", step / kLength}, {"Steps", step}}};
             store.SetInts(change);
         },
         [](const SettingsStore& store) {
             const int steps = store.GetInt("Steps");
             return store.GetInt("LevelIndex") + kLength * store.GetInt("LoopIndex") == steps ? steps : -1;
         }},
        {1, 2, 3, 5, 8, 13, 21, 34, 55, 89});
}

}  // namespace
