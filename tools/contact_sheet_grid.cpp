/*
 * Composes the sheet in two passes: the largest width and height fix the cell size, then each
 * picture's pixels are copied into its cell of one RGBA buffer.
 */
#include "tools/contact_sheet_grid.h"

#include <algorithm>
#include <cstring>

namespace ballroute {
namespace {

constexpr std::uint8_t kBackground[4] = {24, 24, 28, 255};

}  // namespace

platform::PixelImage ComposeGrid(const std::vector<platform::PixelImage>& pictures, int columns, int gap) {
    int cellWidth = 0, cellHeight = 0;
    for (const platform::PixelImage& picture : pictures) {
        cellWidth = std::max(cellWidth, picture.width);
        cellHeight = std::max(cellHeight, picture.height);
    }
    const int count = static_cast<int>(pictures.size());
    // Rounds up so that a part-filled last row still gets its height: 7 pictures in 3 columns give
    // (7 + 2) / 3 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    platform::PixelImage sheet;
    // One gap more than there are cells, so the outer edges get a margin too: 3 columns of 540
    // with gap 12 make 1620 + 48 = 1668.
    sheet.width = columns * cellWidth + (columns + 1) * gap;
    sheet.height = rows * cellHeight + (rows + 1) * gap;
    sheet.rgba.resize(static_cast<std::size_t>(sheet.width) * static_cast<std::size_t>(sheet.height) * 4);
    for (std::size_t i = 0; i < sheet.rgba.size(); i += 4) std::memcpy(&sheet.rgba[i], kBackground, 4);
    for (int i = 0; i < count; ++i) {
        const platform::PixelImage& picture = pictures[static_cast<std::size_t>(i)];
        const int left = gap + (i % columns) * (cellWidth + gap);
        const int top = gap + (i / columns) * (cellHeight + gap);
        // Copied line by line because the sheet's rows are longer than the picture's. A smaller
        // picture sits at its cell's top left.
        for (int y = 0; y < picture.height; ++y)
            std::memcpy(&sheet.rgba[(static_cast<std::size_t>(top + y) * static_cast<std::size_t>(sheet.width) +
                                     static_cast<std::size_t>(left)) * 4],
                        &picture.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) * 4],
                        static_cast<std::size_t>(picture.width) * 4);
    }
    return sheet;
}

}  // namespace ballroute
