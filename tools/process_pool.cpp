/*
 * Splits numbered jobs over forked children and collects their text answers in job order. Each
 * child works through its own share and writes the answers to its own pipe; the parent reads the
 * pipes one child after another in the same index order, so no index has to be sent. It then waits
 * for the children and returns the answers only if all of them exited with status 0.
 */
#include "tools/process_pool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>

namespace ballroute {
namespace {

// Catches here because an exception leaving a job in a forked child would unwind into the child's
// copy of the caller's stack.
std::string Answer(const std::function<std::string(std::size_t)>& job, std::size_t i) {
    try {
        return job(i);
    } catch (const std::exception& e) {
        return std::string(kJobFailed) + e.what();
    } catch (...) {
        return std::string(kJobFailed) + "an exception of unknown type";
    }
}

// write may take only part of the data, so each round goes on from where the last one stopped; a
// call interrupted by a signal is repeated.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool ReadAll(int fd, char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t got = read(fd, data, size);
        if (got < 0 && errno == EINTR) continue;
        // Zero means the pipe's writer is gone before the whole answer came.
        if (got <= 0) return false;
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// Each answer goes down the pipe as its length, then its text.
bool WriteAnswer(int fd, const std::string& answer) {
    const std::uint64_t size = answer.size();
    return WriteAll(fd, reinterpret_cast<const char*>(&size), sizeof size) && WriteAll(fd, answer.data(), answer.size());
}

bool ReadAnswer(int fd, std::string& answer) {
    std::uint64_t size = 0;
    if (!ReadAll(fd, reinterpret_cast<char*>(&size), sizeof size)) return false;
    answer.resize(static_cast<std::size_t>(size));
    return ReadAll(fd, answer.data(), answer.size());
}

struct Child {
    pid_t pid = -1;
    int fd = -1;
};

}  // namespace

std::vector<std::string> RunInProcesses(int processes, std::size_t count, const std::function<std::string(std::size_t)>& job) {
    std::vector<std::string> answers(count);
    const std::size_t children = std::min<std::size_t>(static_cast<std::size_t>(std::max(1, processes)), count);
    if (children <= 1) {
        for (std::size_t i = 0; i < count; ++i) answers[i] = Answer(job, i);
        return answers;
    }
    // What the caller has buffered would otherwise be written once more by every child.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);

    std::vector<Child> started;
    for (std::size_t k = 0; k < children; ++k) {
        int fds[2];
        if (pipe(fds) != 0) break;
        const pid_t pid = fork();
        if (pid < 0) {
            close(fds[0]);
            close(fds[1]);
            break;
        }
        if (pid == 0) {
            close(fds[0]);
            // An inherited read end would keep an earlier child's pipe open after the parent
            // closes its own, and that child could then block on a full pipe instead of failing.
            for (const Child& other : started) close(other.fd);
            bool ok = true;
            // With 3 children and 8 jobs, child 1 takes jobs 1, 4 and 7.
            for (std::size_t i = k; i < count && ok; i += children) ok = WriteAnswer(fds[1], Answer(job, i));
            std::fflush(nullptr);
            _exit(ok ? 0 : 1);
        }
        // While the parent held a write end itself, it would never see the end of the pipe when a
        // child dies.
        close(fds[1]);
        started.push_back({pid, fds[0]});
    }

    bool complete = started.size() == children;
    for (std::size_t k = 0; k < started.size(); ++k) {
        for (std::size_t i = k; i < count; i += children)
            if (!ReadAnswer(started[k].fd, answers[i])) {
                complete = false;
                break;
            }
        close(started[k].fd);
    }
    // Children are reaped even after a failure, so the throw below leaves no zombies.
    for (const Child& child : started) {
        int status = 0;
        while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) complete = false;
    }
    if (!complete) throw std::runtime_error("a worker process could not be started or died before it had answered");
    return answers;
}

}  // namespace ballroute
