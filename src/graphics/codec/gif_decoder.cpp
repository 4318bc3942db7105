#include <algorithm>
#include <array>
#include <cstring>

#include "common/byte_reader.h"
#include "graphics/codec/decoded_image.h"
#include "graphics/codec/image_decoders.h"

// GIF files: the logical screen, the colour tables, the graphic-control, comment, plain-text and
// application extensions, and every image with its LZW-coded indices. A read past the end of
// the file yields 0, so a cut file ends at what it holds.

namespace {

constexpr int kMaxCodeBits = 12;
constexpr int kDictionarySize = 1 << kMaxCodeBits;

// The graphic-control values in effect; they carry over from one image to the next.
struct GifControl {
    uint8_t mDisposal = 0;
    uint8_t mTransparentFlag = 0;
    uint16_t mDelay = 0;
    uint8_t mTransparentIndex = 0;
    uint16_t mLoopCount = 1;
};

void SkipSubBlocks(ByteReader& r) {
    for (uint8_t size = r.U8(); size != 0; size = r.U8()) r.Skip(size);
}

void ReadColourTable(ByteReader& r, uint8_t packed, std::array<uint8_t, 768>& table) {
    table.fill(0);
    const size_t entries = size_t{1} << ((packed & 7) + 1);
    for (size_t i = 0; i < entries * 3; ++i) table[i] = r.U8();
}

// The bytes of an image's sub-blocks as one stream; it ends at the terminating empty block.
class SubBlockStream {
public:
    explicit SubBlockStream(ByteReader& r) : mReader(r) {}
    bool Next(uint8_t& byte) {
        while (mLeft == 0) {
            if (mEnded) return false;
            mLeft = mReader.U8();
            if (mLeft == 0) mEnded = true;
        }
        --mLeft;
        byte = mReader.U8();
        return true;
    }
    void SkipRest() {
        if (mEnded) return;
        mReader.Skip(mLeft);
        SkipSubBlocks(mReader);
        mEnded = true;
    }

private:
    ByteReader& mReader;
    size_t mLeft = 0;
    bool mEnded = false;
};

// Decodes the LZW codes into `out` (decoding stops when it is full). False for a code the
// dictionary cannot hold or a minimum code size outside 1..11.
bool DecodeLzw(ByteReader& r, std::vector<uint8_t>& out) {
    const int minBits = r.U8();
    if (minBits < 1 || minBits > kMaxCodeBits - 1) return false;
    SubBlockStream stream(r);
    const int clear = 1 << minBits, end = clear + 1;
    std::array<uint16_t, kDictionarySize> prefix{};
    std::array<uint8_t, kDictionarySize> suffix{};
    std::array<uint8_t, kDictionarySize> first{};
    std::array<uint8_t, kDictionarySize> stack{};
    for (int i = 0; i < clear; ++i) suffix[static_cast<size_t>(i)] = first[static_cast<size_t>(i)] = static_cast<uint8_t>(i);

    int bits = minBits + 1, next = clear + 2, old = -1;
    uint32_t buffer = 0;
    int held = 0;
    size_t written = 0;
    while (written < out.size()) {
        while (held < bits) {
            uint8_t byte;
            if (!stream.Next(byte)) {
                stream.SkipRest();
                return true;
            }
            buffer |= static_cast<uint32_t>(byte) << held;
            held += 8;
        }
        const int code = static_cast<int>(buffer & ((1u << bits) - 1));
        buffer >>= bits;
        held -= bits;
        if (code == clear) {
            bits = minBits + 1;
            next = clear + 2;
            old = -1;
            continue;
        }
        if (code == end) break;
        if (old < 0) {
            if (code > clear) return false;
            out[written++] = static_cast<uint8_t>(code);
            old = code;
            continue;
        }
        // The string of the code (or, for the code about to be made, the old string and its
        // own first byte), written from the last byte backwards through the stack.
        int at = code;
        size_t depth = 0;
        if (code >= next) {
            if (code > next || next >= kDictionarySize) return false;
            stack[depth++] = first[static_cast<size_t>(old)];
            at = old;
        }
        while (at >= clear) {
            stack[depth++] = suffix[static_cast<size_t>(at)];
            at = prefix[static_cast<size_t>(at)];
        }
        stack[depth++] = static_cast<uint8_t>(at);
        while (depth > 0 && written < out.size()) out[written++] = stack[--depth];
        if (next < kDictionarySize) {
            prefix[static_cast<size_t>(next)] = static_cast<uint16_t>(old);
            suffix[static_cast<size_t>(next)] = static_cast<uint8_t>(at);
            first[static_cast<size_t>(next)] = first[static_cast<size_t>(old)];
            ++next;
            if (next == (1 << bits) && bits < kMaxCodeBits) ++bits;
        }
        old = code;
    }
    stream.SkipRest();
    return true;
}

// Interlaced images store their rows in four passes.
void Deinterlace(std::vector<uint8_t>& indices, int32_t width, int32_t height) {
    if (indices.empty()) return;
    std::vector<uint8_t> rows(indices.size());
    static constexpr int32_t kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
    const size_t w = static_cast<size_t>(width);
    size_t from = 0;
    for (int pass = 0; pass < 4; ++pass)
        for (int32_t y = kStart[pass]; y < height; y += kStep[pass], from += w)
            std::memcpy(rows.data() + static_cast<size_t>(y) * w, indices.data() + from, w);
    indices.swap(rows);
}

// One image descriptor and its data into `frame`. False for a damaged image (refused in
// `result` when it is too large).
bool ReadImage(ByteReader& r, const GifControl& control, const std::array<uint8_t, 768>& global,
               GifFrame& frame, DecodeResult& result) {
    frame.mLeft = r.U16();
    frame.mTop = r.U16();
    frame.mWidth = r.U16();
    frame.mHeight = r.U16();
    const uint8_t packed = r.U8();
    // Images are held whole, so their size has the same bound as the screen.
    if (frame.mWidth > kMaxImageWidth || frame.mHeight > kMaxImageWidth) {
        result.Refuse(100091);
        return false;
    }
    frame.mDisposal = control.mDisposal;
    frame.mTransparentFlag = control.mTransparentFlag;
    frame.mDelay = control.mDelay;
    frame.mTransparentIndex = control.mTransparentIndex;
    frame.mLoopCount = control.mLoopCount;
    if (packed & 0x80) ReadColourTable(r, packed, frame.mPalette);
    else frame.mPalette = global;
    frame.mIndices.assign(static_cast<size_t>(frame.mWidth) * static_cast<size_t>(frame.mHeight), 0);
    if (!DecodeLzw(r, frame.mIndices)) return false;
    if (packed & 0x40) Deinterlace(frame.mIndices, frame.mWidth, frame.mHeight);
    return true;
}

// Frame 0 onto the cleared screen at its position; the part outside the screen is cut off.
void DrawFirstFrame(ImageData& image, const GifFrame& frame) {
    const int32_t right = std::min(image.mWidth, frame.mLeft + frame.mWidth);
    const int32_t bottom = std::min(image.mHeight, frame.mTop + frame.mHeight);
    const bool transparent = frame.mTransparentFlag != 0;
    for (int32_t y = frame.mTop; y < bottom; ++y) {
        const uint8_t* in = frame.mIndices.data() + static_cast<size_t>(y - frame.mTop) * static_cast<size_t>(frame.mWidth);
        uint8_t* out = image.Row(y);
        for (int32_t x = frame.mLeft; x < right; ++x) {
            const uint8_t index = in[x - frame.mLeft];
            const uint8_t* rgb = frame.mPalette.data() + static_cast<size_t>(index) * 3;
            uint8_t* p = out + static_cast<size_t>(x) * 4;
            p[0] = rgb[2];
            p[1] = rgb[1];
            p[2] = rgb[0];
            p[3] = transparent && index == frame.mTransparentIndex ? 0 : 0xFF;
        }
    }
    if (transparent) image.mHasAlpha = 1;
}

// Reads the blocks up to the trailer; false for a damaged file (refused in `result` when an
// image is too large).
bool ReadBlocks(ByteReader& r, GifFrameTable& table, const std::array<uint8_t, 768>& global, DecodeResult& result) {
    GifControl control;
    GifFrame overflow;  // images past the table's slots are read and dropped
    int32_t count = 0;
    for (;;) {
        const uint8_t introducer = r.U8();
        if (introducer == 0x3B) break;
        if (introducer == 0x2C) {
            GifFrame* frame = &overflow;
            if (static_cast<size_t>(count) < kGifFrameSlots) {
                auto& slot = table.mFrames[static_cast<size_t>(count)];
                if (!slot) slot = std::make_unique<GifFrame>();
                frame = slot.get();
            }
            if (!ReadImage(r, control, global, *frame, result)) return false;
            ++count;
            table.mCount = std::min(count, static_cast<int32_t>(kGifFrameSlots));
            continue;
        }
        if (introducer != 0x21) return false;
        const uint8_t label = r.U8();
        if (label == 0xF9) {
            const uint8_t size = r.U8();
            const uint8_t packed = r.U8();
            control.mDisposal = static_cast<uint8_t>((packed >> 2) & 7);
            control.mTransparentFlag = packed & 1;
            control.mDelay = r.U16();
            control.mTransparentIndex = r.U8();
            r.Skip(size > 4 ? size - 4u : 0u);
            SkipSubBlocks(r);
        } else if (label == 0xFE) {
            SkipSubBlocks(r);
        } else if (label == 0x01) {
            r.Skip(r.U8());
            SkipSubBlocks(r);
        } else if (label == 0xFF) {
            r.Skip(r.U8());
            // The first sub-block of a looping extension holds 1 and the 16-bit loop count.
            const uint8_t size = r.U8();
            if (size == 3) {
                r.Skip(1);
                control.mLoopCount = r.U16();
            } else {
                r.Skip(size);
            }
            if (size != 0) SkipSubBlocks(r);
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

DecodeResult DecodeGif(ImageData& image, std::span<const uint8_t> file) {
    DecodeResult result;
    ByteReader r(file);
    r.Seek(6);
    const int32_t screenWidth = r.U16(), screenHeight = r.U16();
    const uint8_t packed = r.U8();
    r.Skip(2);
    std::array<uint8_t, 768> global{};
    if (packed & 0x80) ReadColourTable(r, packed, global);
    if (!CheckDecodedSize(screenWidth, screenHeight, 100215, result)) return result;

    if (!image.mFrames) image.mFrames = std::make_unique<GifFrameTable>();
    image.mFrames->mCount = 0;
    if (!ReadBlocks(r, *image.mFrames, global, result)) {
        if (result.mOk) result.Refuse(100215);
        return result;
    }
    if (!AllocDecodedImage(image, screenWidth, screenHeight, result)) return result;
    std::memset(image.mPixels.Bytes(), 0, image.ImageBytes());
    if (image.mFrames->mCount > 0) DrawFirstFrame(image, *image.mFrames->mFrames[0]);
    return result;
}
