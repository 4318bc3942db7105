/*
 * Averages pixels over a sliding window to make the blur and shadow results. Blur turns a filter's
 * rectangle into one or two one-dimensional passes, each described by a Lines value, while a
 * BlurPlan picks the directions, the pass routine and the shadow treatment. When both directions
 * run, the horizontal result goes into a temporary buffer that the vertical pass then reads. The
 * two pass routines give the same bytes, but the cost of WindowPass grows with the radius.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/effects/effect_filters.h"

namespace {

// The bytes of a pixel a pass averages (first..last); the others are copied.
struct Channels {
    int mFirst;
    int mLast;
};

// A run of pixels `step` bytes apart, one run every `lineStep` bytes.
struct Lines {
    const uint8_t* mSource;
    size_t mSourceStep, mSourceLineStep;
    uint8_t* mOut;
    size_t mOutStep, mOutLineStep;
    int32_t mCount, mLines;
};

// Each pixel becomes the average of the window [i - r, i + r] cut to the run, divided by the
// window's own pixel count.
void WindowPass(const Lines& l, int32_t radius, Channels ch) {
    for (int32_t line = 0; line < l.mLines; ++line) {
        const uint8_t* src = l.mSource + line * l.mSourceLineStep;
        uint8_t* out = l.mOut + line * l.mOutLineStep;
        for (int32_t i = 0; i < l.mCount; ++i) {
            // The window shrinks at the ends instead of repeating edge pixels: with radius 2 and
            // 10 pixels, i = 0 averages pixels 0 to 2 and divides by 3, while i = 5 divides by 5.
            const int32_t lo = std::max(i - radius, 0), hi = std::min(i + radius, l.mCount - 1);
            uint8_t* o = out + i * l.mOutStep;
            std::memcpy(o, src + i * l.mSourceStep, 4);
            for (int c = ch.mFirst; c <= ch.mLast; ++c) {
                int32_t sum = 0;
                for (int32_t k = lo; k <= hi; ++k) sum += src[k * l.mSourceStep + c];
                o[c] = static_cast<uint8_t>(sum / (hi - lo + 1));
            }
        }
    }
}

// The same averages kept as running sums: the entering pixel is added, the leaving one taken off.
void RunningPass(const Lines& l, int32_t radius, Channels ch) {
    for (int32_t line = 0; line < l.mLines; ++line) {
        const uint8_t* src = l.mSource + line * l.mSourceLineStep;
        uint8_t* out = l.mOut + line * l.mOutLineStep;
        int32_t sums[4] = {0, 0, 0, 0};
        const int32_t firstHi = std::min(radius, l.mCount - 1);
        // Sums the window of pixel 0; later pixels only adjust these sums, which is why i = 0
        // skips the update below.
        for (int32_t k = 0; k <= firstHi; ++k)
            for (int c = ch.mFirst; c <= ch.mLast; ++c) sums[c] += src[k * l.mSourceStep + c];
        for (int32_t i = 0; i < l.mCount; ++i) {
            if (i > 0) {
                // With radius 2, the step to i = 5 adds pixel 7 and takes off pixel 2, leaving 3
                // to 7. The leaving pixel is read again after its output was written, so source
                // and output must be different buffers.
                const int32_t entering = i + radius, leaving = i - radius - 1;
                for (int c = ch.mFirst; c <= ch.mLast; ++c) {
                    if (entering < l.mCount) sums[c] += src[entering * l.mSourceStep + c];
                    if (leaving >= 0) sums[c] -= src[leaving * l.mSourceStep + c];
                }
            }
            const int32_t count = std::min(i + radius, l.mCount - 1) - std::max(i - radius, 0) + 1;
            uint8_t* o = out + i * l.mOutStep;
            std::memcpy(o, src + i * l.mSourceStep, 4);
            for (int c = ch.mFirst; c <= ch.mLast; ++c) o[c] = static_cast<uint8_t>(sums[c] / count);
        }
    }
}

using Pass = void (*)(const Lines& l, int32_t radius, Channels ch);

// At least one direction has to be set, as the passes are what fill the output.
struct BlurPlan {
    bool mHorizontal;
    bool mVertical;
    Pass mPass;
    bool mShadow;  // only alpha is blurred, the colour bytes become 0
};

void Blur(const FilterInput& in, uint8_t* out, const BlurPlan& plan) {
    const EffectRect& r = in.mRect;
    // A value of 0 or less still blurs, with radius 1.
    const int32_t w = r.Width(), h = r.Height(), radius = std::max(in.mValue, 1);
    // Byte 3 is alpha. Without the source's alpha flag it is copied and not averaged, except for
    // shadows, which average nothing else.
    const Channels ch = plan.mShadow ? Channels{3, 3} : Channels{0, in.mSource.mHasAlpha != 0 ? 3 : 2};
    size_t pitch = static_cast<size_t>(in.mSource.mWidth) * 4;
    const size_t outPitch = static_cast<size_t>(w) * 4;
    const uint8_t* source = SourcePixel(in.mSource, r.mX1, r.mY1);
    std::vector<uint8_t> temp;
    if (plan.mHorizontal) {
        uint8_t* target = out;
        if (plan.mVertical) {
            temp.resize(outPitch * static_cast<size_t>(h));
            target = temp.data();
        }
        plan.mPass({source, 4, pitch, target, 4, outPitch, w, h}, radius, ch);
        // The vertical pass now starts from the packed result, whose rows are w * 4 bytes apart
        // and not the full image width.
        source = target;
        pitch = outPitch;
    }
    // Swapping the pixel step with the line step, and w with h, makes the same routine run down
    // columns.
    if (plan.mVertical) plan.mPass({source, pitch, 4, out, outPitch, 4, h, w}, radius, ch);
    // Done last because the passes copy the colour bytes along with the averaged alpha.
    if (plan.mShadow)
        for (size_t i = 0; i < outPitch * static_cast<size_t>(h); i += 4) std::memset(out + i, 0, 3);
}

}  // namespace

void FilterBoxBlur(const FilterInput& in, uint8_t* out) { Blur(in, out, {true, true, WindowPass, false}); }
void FilterBlurHorizontal(const FilterInput& in, uint8_t* out) { Blur(in, out, {true, false, WindowPass, false}); }
void FilterBlurVertical(const FilterInput& in, uint8_t* out) { Blur(in, out, {false, true, WindowPass, false}); }
void FilterBoxBlurRunning(const FilterInput& in, uint8_t* out) { Blur(in, out, {true, true, RunningPass, false}); }
void FilterShadow(const FilterInput& in, uint8_t* out) { Blur(in, out, {true, true, WindowPass, true}); }
void FilterShadowRunning(const FilterInput& in, uint8_t* out) { Blur(in, out, {true, true, RunningPass, true}); }
