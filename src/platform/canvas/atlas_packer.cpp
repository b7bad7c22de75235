/*
 * Fills a shelf from left to right and opens the next one below when a cell no longer fits. The
 * gap sits left of and above each cell: with gap 1 the first lands at (1, 1).
 */
#include "platform/canvas/atlas_packer.h"

namespace platform {

std::optional<glm::ivec2> AtlasPacker::Place(int w, int h) {
    // Too wide even for an empty shelf, so a new one would not help.
    if (w + gap_ > width_) return std::nullopt;
    if (cursorX_ + w + gap_ > width_) {
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
        cursorX_ = 0;
    }
    if (shelfY_ + h + gap_ > height_) return std::nullopt;
    const glm::ivec2 at{cursorX_ + gap_, shelfY_ + gap_};
    cursorX_ += w + gap_;
    if (h + gap_ > shelfHeight_) shelfHeight_ = h + gap_;
    return at;
}

}  // namespace platform
