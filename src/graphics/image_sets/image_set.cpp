/*
 * Reads an image set file into memory and hands out views of each frame's data. ReadImageSet
 * checks the header and every frame's range, unscrambles the bytes in place and only then fills
 * the set; ColourData and AlphaData rely on those checks and cut their spans without testing the
 * ranges again.
 */
#include "graphics/image_sets/image_set.h"

#include <utility>

#include "common/byte_reader.h"
#include "common/format_keys.h"

// `frame` must be below the size of mFrames. The span points into mFile, so it lasts only as long
// as that vector is left alone.
std::span<const uint8_t> ImageSet::ColourData(size_t frame) const {
    const ImageSetFrame& f = mFrames[frame];
    return std::span<const uint8_t>(mFile).subspan(f.mPosition, f.mColourSize);
}

std::span<const uint8_t> ImageSet::AlphaData(size_t frame) const {
    const ImageSetFrame& f = mFrames[frame];
    return std::span<const uint8_t>(mFile).subspan(static_cast<size_t>(f.mPosition) + f.mColourSize, f.mAlphaSize);
}

void ScrambleImageSetArea(std::span<uint8_t> area) {
    for (size_t i = 0; i < area.size(); ++i) area[i] ^= kImageSetScrambleSequence[i % kImageSetScrambleSequence.size()];
}

bool ReadImageSet(std::vector<uint8_t> file, ImageSet& out) {
    ByteReader header(file);
    header.Skip(8);
    const int32_t count = header.I32();
    const int32_t alphaFlag = header.I32();
    std::array<int32_t, 3> values{};
    for (int32_t& value : values) value = header.I32();
    // This brings the reader to byte 32, so Remaining counts just what follows the header: 2
    // frames need 24 bytes there.
    header.Skip(4);
    // The three arrays must lie in the file before one of their entries is read.
    if (!header.Ok() || count < 0 || static_cast<uint64_t>(count) * 12 > header.Remaining()) return false;

    const auto frameCount = static_cast<size_t>(count);
    ByteReader positions(file.data() + kImageSetHeaderSize, frameCount * 4);
    ByteReader colourSizes(file.data() + kImageSetHeaderSize + frameCount * 4, frameCount * 4);
    ByteReader alphaSizes(file.data() + kImageSetHeaderSize + frameCount * 8, frameCount * 4);
    std::vector<ImageSetFrame> frames(frameCount);
    for (ImageSetFrame& frame : frames) {
        const int32_t position = positions.I32(), colour = colourSizes.I32(), alpha = alphaSizes.I32();
        if (position < 0 || colour < 0 || alpha < 0) return false;
        // Summed in 64 bits, since three values near 2^31 would wrap in 32 bits and could pass as
        // a small end.
        const uint64_t end = static_cast<uint64_t>(position) + static_cast<uint64_t>(colour) + static_cast<uint64_t>(alpha);
        if (end > file.size()) return false;
        frame = {static_cast<uint32_t>(position), static_cast<uint32_t>(colour), static_cast<uint32_t>(alpha)};
    }
    // Each area restarts the sequence, so colour and alpha are unscrambled apart.
    for (const ImageSetFrame& frame : frames) {
        ScrambleImageSetArea(std::span<uint8_t>(file).subspan(frame.mPosition, frame.mColourSize));
        ScrambleImageSetArea(
            std::span<uint8_t>(file).subspan(static_cast<size_t>(frame.mPosition) + frame.mColourSize, frame.mAlphaSize));
    }
    // Frames hold offsets, not pointers, so moving the bytes leaves them valid.
    out.mFile = std::move(file);
    out.mFrameCount = count;
    out.mAlphaFlag = alphaFlag;
    out.mValues = values;
    out.mFrames = std::move(frames);
    return true;
}
