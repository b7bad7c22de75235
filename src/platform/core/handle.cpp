#include "platform/core/handle.h"

#include <cassert>
#include <vector>

namespace platform::handles {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Single-threaded by design: the game runs on one main thread.
struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 is reserved so a zero index never resolves
    std::vector<std::uint32_t> free;
};

Table& table() {
    static Table instance;
    return instance;
}

}  // namespace

Handle Acquire(Object* object) {
    Table& t = table();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = object;
    return Handle{index, t.slots[index].generation};
}

void Release(Handle handle) {
    Table& t = table();
    assert(handle.index < t.slots.size());
    Slot& slot = t.slots[handle.index];
    assert(slot.generation == handle.generation);
    slot.object = nullptr;
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    t.free.push_back(handle.index);
}

Object* Resolve(Handle handle) {
    const Table& t = table();
    if (handle.index == 0 || handle.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

}  // namespace platform::handles
