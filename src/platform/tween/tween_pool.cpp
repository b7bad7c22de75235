/*
 * Hands out slots by index and generation, growing by a whole block when the free list runs dry.
 * Find compares both parts, so an id kept after Release no longer matches.
 */
#include "platform/tween/tween_pool.h"

namespace platform {

TweenId TweenPool::Acquire() {
    if (free_.empty()) {
        blocks_.push_back(std::make_unique<TweenSlot[]>(kBlockSize));
        // Indices go out lowest first; the free list never needs more room than there are slots.
        free_.reserve(static_cast<std::size_t>(blocks_.size()) * kBlockSize);
        for (std::uint32_t i = kBlockSize; i > 0; --i) free_.push_back(size_ + i - 1);
        size_ += kBlockSize;
    }
    const std::uint32_t index = free_.back();
    free_.pop_back();
    TweenSlot& slot = at(index);
    slot.state = TweenState::Active;
    return TweenId{index, slot.generation};
}

void TweenPool::Release(TweenId id) {
    TweenSlot* slot = Find(id);
    // A stale id stops here, so releasing twice cannot put an index on the free list twice.
    if (!slot) return;
    slot->Clear();
    // Skips 0 on wrap-around, as Find treats generation 0 as an empty id.
    if (++slot->generation == 0) slot->generation = 1;
    free_.push_back(id.index);
}

TweenSlot* TweenPool::Find(TweenId id) {
    return const_cast<TweenSlot*>(static_cast<const TweenPool*>(this)->Find(id));
}

const TweenSlot* TweenPool::Find(TweenId id) const {
    if (id.generation == 0 || id.index >= size_) return nullptr;
    // Index 300 is slot 44 of block 1.
    const TweenSlot& slot = blocks_[id.index / kBlockSize][id.index % kBlockSize];
    return slot.generation == id.generation && slot.state != TweenState::Free ? &slot : nullptr;
}

}  // namespace platform
