// Counts the test program's operator new calls, for checks that a steady frame allocates nothing.
// The sanitizer build keeps its own allocator (replacing it would mix two heaps): there the
// count is unavailable and such checks skip.
#pragma once

#include <cstddef>

inline constexpr bool kCountsAllocations =
#if defined(__SANITIZE_ADDRESS__)
    false;
#else
    true;
#endif

std::size_t AllocationCount();
