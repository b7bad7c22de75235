// Pooled storage for tweens: slots in fixed-size blocks, a free list, and a generation per slot.
//
// Blocks never move once made, so a callback that runs from inside a slot may create tweens
// (and so grow the pool) without pulling its own slot from under itself. Released slots are
// reused; after warm-up, making and ending tweens allocates nothing but their callbacks.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tween/tween_slot.h"

namespace platform {

class TweenPool {
public:
    // A cleared, active slot.
    TweenId Acquire();
    // Clears the slot and moves its generation on, so that every id of it goes stale.
    void Release(TweenId id);
    // The slot an id names, or null when the id is stale or empty.
    TweenSlot* Find(TweenId id);
    const TweenSlot* Find(TweenId id) const;

    // Slots ever made, by index; live and free alike.
    std::uint32_t size() const { return size_; }
    TweenSlot& at(std::uint32_t index) { return blocks_[index / kBlockSize][index % kBlockSize]; }
    std::uint32_t liveCount() const { return size_ - static_cast<std::uint32_t>(free_.size()); }

private:
    static constexpr std::uint32_t kBlockSize = 256;

    std::vector<std::unique_ptr<TweenSlot[]>> blocks_;
    std::vector<std::uint32_t> free_;
    std::uint32_t size_ = 0;
};

}  // namespace platform
