#pragma once
// The vector tier's row kernels, written once over a register type V (16 bytes for SSE2, 32 for
// AVX2) so that both widths give the same bytes. A kernel handles whole registers and leaves the
// rest of the run to the plain routine of its slot, whose bytes are the same, or to the shared
// form written beside it where the vector tier has its own rounding.
//
// Only the translation unit of one width includes this header, with its V defined there in an
// anonymous namespace: every instantiation then stays inside that unit and is compiled for its
// instruction set alone.
//
// Bytes are widened to 16-bit lanes, where every product below stays under 65536:
//   d + (((s - d) * w) >> 8) == (d * (256 - w) + s * w) >> 8   for 0 <= w <= 256,
// because 256 * d + (s - d) * w is never negative.

#include <cstddef>
#include <cstdint>

#include "graphics/blend_routines.h"
#include "graphics/primitives_plain.h"

namespace vector_kernels {

// (d * (256 - w) + s * w) >> 8 in 16-bit lanes.
template <class V>
typename V::Reg Mix16(typename V::Reg d, typename V::Reg s, typename V::Reg w) {
    typename V::Reg inv = V::Sub16(V::Set16(256), w);
    return V::Srl16_8(V::Add16(V::Mul16(d, inv), V::Mul16(s, w)));
}

template <class V>
void FillBytes(uint8_t* dst, size_t bytes, uint32_t value) {
    const typename V::Reg v = V::Set8(static_cast<uint8_t>(value));
    size_t i = 0;
    for (; i + V::kBytes <= bytes; i += V::kBytes) V::Store(dst + i, v);
    plain::FillBytes(dst + i, bytes - i, value);
}

template <class V>
void FillPixels(uint8_t* dst, size_t bytes, uint32_t value) {
    const typename V::Reg v = V::Set32(value);
    size_t i = 0;
    for (; i + V::kBytes <= bytes; i += V::kBytes) V::Store(dst + i, v);
    plain::FillPixels(dst + i, bytes - i, value);
}

// Slots 4 and 8: out = x + (((y - x) * a) >> 8); at a = 128 the rounded average (x + y + 1) >> 1.
template <class V>
void Lerp(uint8_t* out, const uint8_t* x, const uint8_t* y, int32_t a, size_t bytes) {
    size_t i = 0;
    if (a == 128) {
        for (; i + V::kBytes <= bytes; i += V::kBytes) V::Store(out + i, V::Avg8(V::Load(x + i), V::Load(y + i)));
        for (; i < bytes; ++i) out[i] = static_cast<uint8_t>((x[i] + y[i] + 1) >> 1);
        return;
    }
    const typename V::Reg w = V::Set16(static_cast<int16_t>(a));
    for (; i + V::kBytes <= bytes; i += V::kBytes) {
        typename V::Reg d = V::Load(x + i), s = V::Load(y + i);
        typename V::Reg lo = Mix16<V>(V::Lo8To16(d), V::Lo8To16(s), w);
        typename V::Reg hi = Mix16<V>(V::Hi8To16(d), V::Hi8To16(s), w);
        V::Store(out + i, V::Pack16To8(lo, hi));
    }
    plain::CrossFade(out + i, x + i, y + i, a, bytes - i);
}

template <class V>
void LerpFixed(uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes) {
    Lerp<V>(dst, dst, src, a, bytes);
}

template <class V>
void CrossFade(uint8_t* out, const uint8_t* src1, const uint8_t* src2, int32_t a, size_t bytes) {
    Lerp<V>(out, src1, src2, a, bytes);
}

// The destination's alpha bytes with the blended colour bytes.
template <class V>
typename V::Reg KeepAlpha(typename V::Reg blended, typename V::Reg dst) {
    return V::ColourWithAlphaOf(blended, dst);
}

// Slot 6 for one half, the bytes widened into the high byte of each lane (x << 8), so that
// (x * y) >> 8 is one high-half multiply: k = (a * sa) >> 8;
// ((d * (256 - k)) >> 8) + (((k + 1) * s) >> 8).
template <class V>
typename V::Reg AlphaOverFadeHalf(typename V::Reg d8, typename V::Reg s8, typename V::Reg a) {
    typename V::Reg k = V::MulHi16(V::SpreadAlpha16(s8), a);
    typename V::Reg kept = V::MulHi16(d8, V::Sub16(V::Set16(256), k));
    typename V::Reg added = V::MulHi16(s8, V::Add16(k, V::Set16(1)));
    return V::Add16(kept, added);
}

// The same with one k for every pixel: ((d * (256 - k)) >> 8) + (((k + 1) * s) >> 8).
template <class V>
typename V::Reg AlphaOverFadeHalfAt(typename V::Reg d8, typename V::Reg s8, typename V::Reg kept,
                                    typename V::Reg added) {
    return V::Add16(V::MulHi16(d8, kept), V::MulHi16(s8, added));
}

// A register of fully transparent source pixels (k = 0) leaves the destination as it is; one of
// opaque pixels has the same k = (a * 255) >> 8 in every lane.
template <class V>
void AlphaOverFade(uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes) {
    const typename V::Reg av = V::Set16(static_cast<int16_t>(a));
    const int32_t opaqueK = (a * 255) >> 8;
    const typename V::Reg opaqueKept = V::Set16(static_cast<int16_t>(256 - opaqueK));
    const typename V::Reg opaqueAdded = V::Set16(static_cast<int16_t>(opaqueK + 1));
    size_t i = 0;
    for (; i + V::kBytes <= bytes; i += V::kBytes) {
        typename V::Reg s = V::Load(src + i);
        if (V::AllAlphaZero(s)) continue;
        typename V::Reg d = V::Load(dst + i), lo, hi;
        if (V::AllAlphaOpaque(s)) {
            lo = AlphaOverFadeHalfAt<V>(V::Lo8To16High(d), V::Lo8To16High(s), opaqueKept, opaqueAdded);
            hi = AlphaOverFadeHalfAt<V>(V::Hi8To16High(d), V::Hi8To16High(s), opaqueKept, opaqueAdded);
        } else {
            lo = AlphaOverFadeHalf<V>(V::Lo8To16High(d), V::Lo8To16High(s), av);
            hi = AlphaOverFadeHalf<V>(V::Hi8To16High(d), V::Hi8To16High(s), av);
        }
        V::Store(dst + i, KeepAlpha<V>(V::Pack16To8(lo, hi), d));
    }
    plain::AlphaOverFade(dst + i, src + i, a, bytes - i);
}

// Slot 14: floor(d * (s + 1) / 256) in whole registers; the rest keeps the groups of four and
// the table for the last bytes.
template <class V>
void MultiplyBytes(uint8_t* dst, const uint8_t* src, size_t bytes) {
    const typename V::Reg one = V::Set16(1);
    size_t i = 0;
    for (; i + V::kBytes <= bytes; i += V::kBytes) {
        typename V::Reg s = V::Load(src + i);
        typename V::Reg d = V::Load(dst + i);
        typename V::Reg lo = V::Srl16_8(V::Mul16(V::Lo8To16(d), V::Add16(V::Lo8To16(s), one)));
        typename V::Reg hi = V::Srl16_8(V::Mul16(V::Hi8To16(d), V::Add16(V::Hi8To16(s), one)));
        V::Store(dst + i, V::Pack16To8(lo, hi));
    }
    plain::MultiplyBytes(dst + i, src + i, bytes - i);
}

// Slot 15: min(255, d + s - floor(d * (s + 1) / 256)).
template <class V>
void ScreenBytes(uint8_t* dst, const uint8_t* src, size_t bytes) {
    const typename V::Reg one = V::Set16(1);
    size_t i = 0;
    for (; i + V::kBytes <= bytes; i += V::kBytes) {
        typename V::Reg s = V::Load(src + i);
        typename V::Reg d = V::Load(dst + i);
        typename V::Reg dl = V::Lo8To16(d), sl = V::Lo8To16(s), dh = V::Hi8To16(d), sh = V::Hi8To16(s);
        // d + s - floor(d * (s + 1) / 256) is never negative; packing saturates it at 255.
        typename V::Reg lo = V::Sub16(V::Add16(dl, sl), V::Srl16_8(V::Mul16(dl, V::Add16(sl, one))));
        typename V::Reg hi = V::Sub16(V::Add16(dh, sh), V::Srl16_8(V::Mul16(dh, V::Add16(sh, one))));
        V::Store(dst + i, V::Pack16To8(lo, hi));
    }
    plain::ScreenBytes(dst + i, src + i, bytes - i);
}

template <class V>
void LightenBytes(uint8_t* dst, const uint8_t* src, size_t bytes) {
    size_t i = 0;
    for (; i + V::kBytes <= bytes; i += V::kBytes) V::Store(dst + i, V::Max8(V::Load(dst + i), V::Load(src + i)));
    plain::LightenBytes(dst + i, src + i, bytes - i);
}

template <class V>
void DarkenBytes(uint8_t* dst, const uint8_t* src, size_t bytes) {
    size_t i = 0;
    for (; i + V::kBytes <= bytes; i += V::kBytes) V::Store(dst + i, V::Min8(V::Load(dst + i), V::Load(src + i)));
    plain::DarkenBytes(dst + i, src + i, bytes - i);
}

// Slot 21, the vector tier's own rounding: avg(avg(p00, p10), avg(p01, p11)).
template <class V>
void Shrink2x2(uint8_t* out, const uint8_t* src, size_t srcPitchPixels, size_t outPixels) {
    const uint8_t* below = src + srcPitchPixels * 4;
    const size_t perStep = V::kBytes / 4;
    size_t i = 0;
    for (; i + perStep <= outPixels; i += perStep) {
        typename V::Reg v0 = V::Avg8(V::Load(src + i * 8), V::Load(below + i * 8));
        typename V::Reg v1 = V::Avg8(V::Load(src + i * 8 + V::kBytes), V::Load(below + i * 8 + V::kBytes));
        // Even pixels are the left columns of the blocks, odd pixels the right ones.
        V::Store(out + i * 4, V::Avg8(V::EvenPixels(v0, v1), V::OddPixels(v0, v1)));
    }
    for (; i < outPixels; ++i)
        for (size_t c = 0; c < 4; ++c) {
            size_t at = i * 8 + c;
            int32_t left = (src[at] + below[at] + 1) >> 1, right = (src[at + 4] + below[at + 4] + 1) >> 1;
            out[i * 4 + c] = static_cast<uint8_t>((left + right + 1) >> 1);
        }
}


// floor(x / 255) for 0 <= x <= 65025 in 16-bit lanes: (x + 1 + (x >> 8)) >> 8.
template <class V>
typename V::Reg Div255(typename V::Reg x) {
    return V::Srl16_8(V::Add16(V::Add16(x, V::Set16(1)), V::Srl16_8(x)));
}

// The entries T[s][d] that have a vector form, for the alpha-weighted routines below. The
// scalar forms are templates too, so that each width keeps its own copy.
//
// Full8 is T over whole bytes, what an opaque source pixel leaves at full opacity (w = 256).
// Faint is what a transparent source pixel leaves at full opacity (w = 1): d + ((T - d) >> 8),
// which is d where T >= d and d - 1 where T < d; kFaintKeeps says T >= d always, so such a
// pixel stays. Both keep the destination alpha byte (the colour mask leaves it).
struct NormalOp {
    template <class V>
    static typename V::Reg T16(typename V::Reg, typename V::Reg s) { return s; }
    template <class V>
    static int32_t T(int32_t, int32_t s) { return s; }
    template <class V>
    static typename V::Reg Full8(typename V::Reg, typename V::Reg s) { return s; }
    static constexpr bool kFaintKeeps = false;
    // max(d - 1, min(d, s)): d - 1 where s < d, else d; the alpha byte (s = 0, nothing taken) stays.
    template <class V>
    static typename V::Reg Faint(typename V::Reg d, typename V::Reg s) {
        return V::Max8(V::SubSat8(d, V::Set32(0x00010101u)), V::Min8(d, s));
    }
};
struct AddSatOp {
    template <class V>
    static typename V::Reg T16(typename V::Reg d, typename V::Reg s) { return V::Min16(V::Add16(d, s), V::Set16(255)); }
    template <class V>
    static int32_t T(int32_t d, int32_t s) { return d + s > 255 ? 255 : d + s; }
    template <class V>
    static typename V::Reg Full8(typename V::Reg d, typename V::Reg s) { return V::AddSat8(d, s); }
    static constexpr bool kFaintKeeps = true;
};
// The 16-bit form of T over whole bytes.
template <class V, class Op>
typename V::Reg Widened(typename V::Reg d, typename V::Reg s) {
    return V::Pack16To8(Op::template T16<V>(V::Lo8To16(d), V::Lo8To16(s)),
                        Op::template T16<V>(V::Hi8To16(d), V::Hi8To16(s)));
}
struct MultiplyOp {
    template <class V>
    static typename V::Reg T16(typename V::Reg d, typename V::Reg s) { return Div255<V>(V::Mul16(s, d)); }
    template <class V>
    static int32_t T(int32_t d, int32_t s) { return s * d / 255; }
    template <class V>
    static typename V::Reg Full8(typename V::Reg d, typename V::Reg s) { return Widened<V, MultiplyOp>(d, s); }
    static constexpr bool kFaintKeeps = false;
    // s * d / 255 < d exactly where d > 0 and s < 255: d - 1 there.
    template <class V>
    static typename V::Reg Faint(typename V::Reg d, typename V::Reg s) {
        return V::SubSat8(d, V::AndNot(V::CmpEq8(s, V::Set8(255)), V::Set32(0x00010101u)));
    }
};
struct ScreenOp {
    template <class V>
    static typename V::Reg T16(typename V::Reg d, typename V::Reg s) {
        return V::Sub16(V::Add16(s, d), Div255<V>(V::Mul16(s, d)));
    }
    template <class V>
    static int32_t T(int32_t d, int32_t s) { return s + d - s * d / 255; }
    template <class V>
    static typename V::Reg Full8(typename V::Reg d, typename V::Reg s) { return Widened<V, ScreenOp>(d, s); }
    static constexpr bool kFaintKeeps = true;
};

// Colour bytes d + (((T - d) * w) >> 8) with w = sa + 1 at full opacity, w = (a * sa + a) >> 8
// otherwise; the destination alpha stays. This is AlphaOver (T = s), AddSatAlpha and
// AddSatAlphaFade (T = min(d + s, 255)) and the alpha blend of the modes above.
//
// Registers whose source pixels are all transparent or all opaque take a short form: at partial
// opacity a transparent pixel has w = 0 and stays, an opaque one has w = a; at full opacity an
// opaque pixel becomes T and a transparent one becomes Faint (or stays).
template <class V, class Op, bool Full>
void AlphaWeighted(uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes) {
    // At a = 256 the faded weight is sa + 1, whose product with a would not fit 16 bits.
    if constexpr (!Full) {
        if (a == 256) return AlphaWeighted<V, Op, true>(dst, src, a, bytes);
    }
    const typename V::Reg one = V::Set16(1), av = V::Set16(static_cast<int16_t>(a));
    auto weight = [&](typename V::Reg s16) {
        typename V::Reg w = V::Add16(V::SpreadAlpha16(s16), one);
        return Full ? w : V::Srl16_8(V::Mul16(w, av));
    };
    auto mix = [&](typename V::Reg d, typename V::Reg s, auto&& weightOf) {
        typename V::Reg sl = V::Lo8To16(s), sh = V::Hi8To16(s), dl = V::Lo8To16(d), dh = V::Hi8To16(d);
        typename V::Reg lo = Mix16<V>(dl, Op::template T16<V>(dl, sl), weightOf(sl));
        typename V::Reg hi = Mix16<V>(dh, Op::template T16<V>(dh, sh), weightOf(sh));
        return V::Pack16To8(lo, hi);
    };
    size_t i = 0;
    for (; i + V::kBytes <= bytes; i += V::kBytes) {
        typename V::Reg s = V::Load(src + i);
        if (V::AllAlphaZero(s)) {
            if constexpr (Full && !Op::kFaintKeeps) V::Store(dst + i, Op::template Faint<V>(V::Load(dst + i), s));
            continue;
        }
        typename V::Reg d = V::Load(dst + i), blended;
        if (V::AllAlphaOpaque(s)) {
            if constexpr (Full) blended = Op::template Full8<V>(d, s);
            else blended = mix(d, s, [&](typename V::Reg) { return av; });
        } else {
            blended = mix(d, s, weight);
        }
        V::Store(dst + i, KeepAlpha<V>(blended, d));
    }
    for (; i + 4 <= bytes; i += 4) {
        int32_t sa = src[i + 3];
        int32_t w = Full ? sa + 1 : (a * sa + a) >> 8;
        for (size_t c = 0; c < 3; ++c) {
            int32_t d = dst[i + c];
            dst[i + c] = static_cast<uint8_t>(d + (((Op::template T<V>(d, src[i + c]) - d) * w) >> 8));
        }
    }
}

template <class V>
void AlphaOver(uint8_t* dst, const uint8_t* src, size_t bytes) {
    AlphaWeighted<V, NormalOp, true>(dst, src, 256, bytes);
}

template <class V>
void AddSatAlpha(uint8_t* dst, const uint8_t* src, size_t bytes) {
    AlphaWeighted<V, AddSatOp, true>(dst, src, 256, bytes);
}

template <class V>
void AddSatAlphaFade(uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes) {
    AlphaWeighted<V, AddSatOp, false>(dst, src, a, bytes);
}

// The same in the blend routines' argument form.
template <class V, class Op, bool Full>
void AlphaBlend(uint8_t* dst, const uint8_t* src, const uint8_t*, int32_t a, int32_t, size_t bytes) {
    AlphaWeighted<V, Op, Full>(dst, src, a, bytes);
}

template <class V>
VectorBlendRows BlendRows() {
    return {AlphaBlend<V, MultiplyOp, true>, AlphaBlend<V, MultiplyOp, false>, AlphaBlend<V, ScreenOp, true>,
            AlphaBlend<V, ScreenOp, false>};
}

}  // namespace vector_kernels
