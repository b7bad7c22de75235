// Runs independent jobs in child processes, so that plays of the game use the machine's cores: a
// game run is single-threaded and keeps process-wide state, so processes rather than threads.
// Each job answers a string. The children are forked from the caller, so they see its memory as
// it stood; they leave without running the caller's exit handlers or destructors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ballroute {

// Calls job(i) for every i below count, spread over `processes` children (child k takes k,
// k + processes...); one process or one job runs in this process instead. A job that throws
// answers its error's text after kJobFailed. Throws std::runtime_error when a child cannot be made
// or dies before it has answered.
inline constexpr std::string_view kJobFailed = "job failed: ";
std::vector<std::string> RunInProcesses(int processes, std::size_t count, const std::function<std::string(std::size_t)>& job);

}  // namespace ballroute
