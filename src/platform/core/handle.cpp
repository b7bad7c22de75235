/*
 * Hands out table slots to objects and takes them back, reusing the most recently freed slot
 * first; the step in generation on release is what stops old handles from resolving.
 */
#include "platform/core/handle.h"

#include <cassert>

namespace platform {

Handle HandleTable::Acquire(Object& object) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    }
    slots_[index].object = &object;
    return Handle{this, index, slots_[index].generation};
}

void HandleTable::Release(Handle handle) {
    assert(handle.table == this && handle.index < slots_.size());
    Slot& slot = slots_[handle.index];
    assert(slot.generation == handle.generation);
    slot.object = nullptr;
    ++slot.generation;
    // On wrap-around 0 is skipped, as it is the generation of an empty handle.
    if (slot.generation == 0) slot.generation = 1;
    free_.push_back(handle.index);
}

void Object::Enlist(HandleTable& table) {
    assert(!handle_.table);
    handle_ = table.Acquire(*this);
}

}  // namespace platform
