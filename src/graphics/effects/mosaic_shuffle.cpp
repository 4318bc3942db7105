#include <algorithm>
#include <array>
#include <cstring>

#include "core/state.h"
#include "graphics/effects/effect_filters.h"

namespace {

// The start of the first block along one side, so that a block edge lies on the centre line.
int32_t FirstBlockStart(int32_t length, int32_t block) {
    const int32_t centre = length / 2;
    return centre - ((centre + block - 1) / block) * block;
}

// The 24 orderings of a 2x2 block's pixels (0 top left, 1 top right, 2 bottom left, 3 bottom
// right) in lexicographic order; entry p of an ordering is the old pixel the new pixel p takes.
constexpr std::array<std::array<uint8_t, 4>, 24> kBlockOrderings = {{
    {0, 1, 2, 3}, {0, 1, 3, 2}, {0, 2, 1, 3}, {0, 2, 3, 1}, {0, 3, 1, 2}, {0, 3, 2, 1},
    {1, 0, 2, 3}, {1, 0, 3, 2}, {1, 2, 0, 3}, {1, 2, 3, 0}, {1, 3, 0, 2}, {1, 3, 2, 0},
    {2, 0, 1, 3}, {2, 0, 3, 1}, {2, 1, 0, 3}, {2, 1, 3, 0}, {2, 3, 0, 1}, {2, 3, 1, 0},
    {3, 0, 1, 2}, {3, 0, 2, 1}, {3, 1, 0, 2}, {3, 1, 2, 0}, {3, 2, 0, 1}, {3, 2, 1, 0},
}};

uint32_t NextRandom() {
    if (!g_RandomGenerator) g_RandomGenerator.emplace();
    return static_cast<uint32_t>((*g_RandomGenerator)());
}

// Exchanges the colour bytes of the 2x2 block at (i, j) by a drawn ordering; alpha stays.
void ShuffleBlock(uint8_t* image, size_t pitch, int32_t i, int32_t j) {
    uint8_t* top = image + static_cast<size_t>(j) * pitch + static_cast<size_t>(i) * 4;
    uint8_t* pixels[4] = {top, top + 4, top + pitch, top + pitch + 4};
    uint8_t old[4][3];
    for (int p = 0; p < 4; ++p) std::memcpy(old[p], pixels[p], 3);
    const auto& ordering = kBlockOrderings[NextRandom() % 24];
    for (int p = 0; p < 4; ++p) std::memcpy(pixels[p], old[ordering[static_cast<size_t>(p)]], 3);
}

}  // namespace

void FilterMosaic(const FilterInput& in, uint8_t* out) {
    const EffectRect& r = in.mRect;
    const int32_t w = r.Width(), h = r.Height(), block = std::max(in.mValue, 1);
    const size_t pitch = static_cast<size_t>(w) * 4;
    for (int32_t y = 0; y < h; ++y)
        std::memcpy(out + static_cast<size_t>(y) * pitch, SourcePixel(in.mSource, r.mX1, r.mY1 + y), pitch);
    for (int32_t by = FirstBlockStart(h, block); by < h; by += block) {
        const int32_t y0 = std::max(by, 0), y1 = std::min(by + block, h);
        for (int32_t bx = FirstBlockStart(w, block); bx < w; bx += block) {
            const int32_t x0 = std::max(bx, 0), x1 = std::min(bx + block, w);
            int32_t sums[3] = {0, 0, 0};
            for (int32_t y = y0; y < y1; ++y)
                for (int32_t x = x0; x < x1; ++x)
                    for (int c = 0; c < 3; ++c) sums[c] += out[static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4 + c];
            const int32_t count = (x1 - x0) * (y1 - y0);
            for (int32_t y = y0; y < y1; ++y)
                for (int32_t x = x0; x < x1; ++x)
                    for (int c = 0; c < 3; ++c)
                        out[static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4 + c] = static_cast<uint8_t>(sums[c] / count);
        }
    }
}

void FilterShuffle(const FilterInput& in, uint8_t* out) {
    const EffectRect& r = in.mRect;
    const int32_t w = r.Width(), h = r.Height();
    const size_t pitch = static_cast<size_t>(w) * 4;
    for (int32_t y = 0; y < h; ++y)
        std::memcpy(out + static_cast<size_t>(y) * pitch, SourcePixel(in.mSource, r.mX1, r.mY1 + y), pitch);
    const int32_t passes = std::max(in.mValue, 0) / 2;
    for (int32_t k = 0; k < passes; ++k) {
        // The blocks of this pass start k pixels in; only whole blocks take part.
        const int32_t columns = std::max((w - k) / 2, 0), rows = std::max((h - k) / 2, 0);
        for (int32_t n = 0; n < rows; ++n)
            for (int32_t m = 0; m < columns; ++m) ShuffleBlock(out, pitch, k + 2 * m, k + 2 * n);
        for (int32_t n = rows - 1; n >= 0; --n)
            for (int32_t m = columns - 1; m >= 0; --m) ShuffleBlock(out, pitch, k + 2 * m, k + 2 * n);
    }
}
