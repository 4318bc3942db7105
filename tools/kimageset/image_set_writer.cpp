/*
 * Assembles the image set in one buffer: the header, three int32 arrays with one entry per frame
 * (positions, colour sizes, alpha sizes), then the scrambled JPEG data. The array space is set
 * aside first and filled in as the frames are appended, and `out` changes only on success.
 */
#include "image_set_writer.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "common/byte_reader.h"
#include "graphics/image_sets/image_set.h"

namespace kimageset {

bool BuildImageSetFile(const std::vector<SetFrame>& frames, const SetHeader& header, std::vector<uint8_t>& out) {
    constexpr size_t kLimit = std::numeric_limits<int32_t>::max();
    const size_t count = frames.size();
    size_t total = kImageSetHeaderSize + 12 * count;
    for (const SetFrame& frame : frames) total += frame.mColour.size() + frame.mAlpha.size();
    // The count has a check of its own because 12 * count could wrap around and make the total
    // look small.
    if (count > kLimit / 12 || total > kLimit) return false;

    std::vector<uint8_t> file(kImageSetHeaderSize + 12 * count, 0);
    file.reserve(total);
    std::memcpy(file.data(), kImageSetMark, sizeof kImageSetMark);
    StoreLe32(&file[8], static_cast<uint32_t>(count));
    StoreLe32(&file[12], static_cast<uint32_t>(header.mAlphaFlag));
    for (size_t i = 0; i < 3; ++i) StoreLe32(&file[16 + 4 * i], static_cast<uint32_t>(header.mValues[i]));
    for (size_t f = 0; f < count; ++f) {
        // The position is where the colour data will start; the alpha data follow them directly
        // and get no position. For frame 1 of 3 the array entries lie 4, 16 and 28 bytes after the
        // header.
        StoreLe32(&file[kImageSetHeaderSize + 4 * f], static_cast<uint32_t>(file.size()));
        StoreLe32(&file[kImageSetHeaderSize + 4 * (count + f)], static_cast<uint32_t>(frames[f].mColour.size()));
        StoreLe32(&file[kImageSetHeaderSize + 4 * (2 * count + f)], static_cast<uint32_t>(frames[f].mAlpha.size()));
        for (const std::vector<uint8_t>* area : {&frames[f].mColour, &frames[f].mAlpha}) {
            const size_t at = file.size();
            file.insert(file.end(), area->begin(), area->end());
            ScrambleImageSetArea(std::span<uint8_t>(file).subspan(at));
        }
    }
    out = std::move(file);
    return true;
}

}  // namespace kimageset
