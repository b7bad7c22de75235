// Runs a check in a child process without root's rights, for tests of files that cannot be
// written: permissions do not stop root, so the child becomes "nobody" when the tests run as root.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <functional>
#include <string>

// Returns what `check` reported as wrong (empty when all was well) or why it could not run.
inline std::string RunUnprivileged(const std::function<std::string()>& check) {
    constexpr uid_t kNobody = 65534;
    int report[2];
    if (pipe(report) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        close(report[0]);
        std::string problems;
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) problems = "cannot give up root";
        if (problems.empty()) {
            try {
                problems = check();
            } catch (const std::exception& e) {
                problems = std::string("the check threw: ") + e.what();
            }
        }
        const ssize_t ignored = write(report[1], problems.data(), problems.size());
        (void)ignored;
        _exit(0);
    }
    close(report[1]);
    std::string problems;
    char buffer[512];
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        problems.append(buffer, static_cast<std::size_t>(n));
    }
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status)) problems += "the check crashed";
    return problems;
}
