#include "platform/SoftwareRasterSpansWide.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZV_SPANS_WIDE 1
#include <immintrin.h>
#endif

namespace SoftwareRaster::Spans::Wide {

#if defined(ZV_SPANS_WIDE)
namespace {

// Only these functions use AVX2; the rest of the build stays SSE2, so no instruction of theirs runs
// before Supported() has said yes.
#define ZV_AVX2 __attribute__((target("avx2")))
#define ZV_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline

// The destination pixels of a group: all eight, or the first few at the end of a row, where the
// others must not be read or written (they may be another band's, or past the frame).
struct Whole {
    ZV_AVX2_INLINE __m256i Load(const uint32_t* p) const {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }
    ZV_AVX2_INLINE void Store(uint32_t* p, __m256i v) const {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
    }
};

struct Part {
    __m256i mask; // all ones in the lanes that are part of the row
    ZV_AVX2_INLINE __m256i Load(const uint32_t* p) const {
        return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), mask);
    }
    ZV_AVX2_INLINE void Store(uint32_t* p, __m256i v) const {
        _mm256_maskstore_epi32(reinterpret_cast<int*>(p), mask, v);
    }
};

ZV_AVX2_INLINE __m256i Lanes() {
    return _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
}

// The first `count` of eight lanes.
ZV_AVX2_INLINE __m256i FirstLanes(int count) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), Lanes());
}

// Eight source pixels for frame pixels i.. i + 7: rightward from src + i, or leftward from src - i.
template <bool Reversed>
ZV_AVX2_INLINE __m256i LoadSource(const uint32_t* src, int i) {
    if constexpr (Reversed)
        return _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src - i - 7)),
                                           _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0));
    else
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
}

// The same for the last count < 8 pixels of a row; the lanes past it read as clear, from no memory.
template <bool Reversed>
ZV_AVX2_INLINE __m256i LoadSourceTail(const uint32_t* src, int i, int count) {
    if constexpr (Reversed) {
        const __m256i last = _mm256_cmpgt_epi32(Lanes(), _mm256_set1_epi32(7 - count));
        return _mm256_permutevar8x32_epi32(
            _mm256_maskload_epi32(reinterpret_cast<const int*>(src - i - 7), last),
            _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0));
    } else {
        return _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), FirstLanes(count));
    }
}

// Calls op(dst + i, source pixels, access) for each group of eight frame pixels of the row.
template <bool Reversed, class Op>
ZV_AVX2_INLINE void EachGroup(uint32_t* dst, const uint32_t* src, int n, const Op& op) {
    int i = 0;
    for (; i + 8 <= n; i += 8)
        op(dst + i, LoadSource<Reversed>(src, i), Whole{});
    if (i < n) op(dst + i, LoadSourceTail<Reversed>(src, i, n - i), Part{FirstLanes(n - i)});
}

ZV_AVX2_INLINE bool All(__m256i mask) {
    return _mm256_movemask_epi8(mask) == -1;
}

// BlendOver for eight pixels, step for step; the 32-bit products wrap as the scalar ones do.
ZV_AVX2_INLINE __m256i Blend8(__m256i d, __m256i s) {
    const __m256i rbMask = _mm256_set1_epi32(0xff00ff), gMask = _mm256_set1_epi32(0xff00);
    const __m256i a = _mm256_srli_epi32(s, 24);
    const __m256i drb = _mm256_and_si256(d, rbMask), dg = _mm256_and_si256(d, gMask);
    const __m256i rb = _mm256_and_si256(
        _mm256_add_epi32(
            drb,
            _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_sub_epi32(_mm256_and_si256(s, rbMask), drb), a), 8)),
        rbMask);
    const __m256i g = _mm256_and_si256(
        _mm256_add_epi32(dg, _mm256_srli_epi32(
                                 _mm256_mullo_epi32(_mm256_sub_epi32(_mm256_and_si256(s, gMask), dg), a), 8)),
        gMask);
    const __m256i da = _mm256_add_epi32(
        a, _mm256_srli_epi32(
               _mm256_mullo_epi16(_mm256_srli_epi32(d, 24), _mm256_sub_epi32(_mm256_set1_epi32(255), a)), 8));
    const __m256i mixed = _mm256_or_si256(_mm256_or_si256(rb, g), _mm256_slli_epi32(da, 24));
    const __m256i opaque = _mm256_cmpeq_epi32(a, _mm256_set1_epi32(255));
    const __m256i clear = _mm256_cmpeq_epi32(a, _mm256_setzero_si256());
    return _mm256_blendv_epi8(_mm256_blendv_epi8(mixed, s, opaque), d, clear);
}

struct Blend {
    template <class Access>
    ZV_AVX2_INLINE void operator()(uint32_t* dst, __m256i s, Access access) const {
        const __m256i a = _mm256_srli_epi32(s, 24);
        if (All(_mm256_cmpeq_epi32(a, _mm256_setzero_si256()))) return;
        if (All(_mm256_cmpeq_epi32(a, _mm256_set1_epi32(255)))) return access.Store(dst, s);
        access.Store(dst, Blend8(access.Load(dst), s));
    }
};

// floor(x / 255) in each 16-bit lane, exact for every 16-bit x.
ZV_AVX2_INLINE __m256i Div255(__m256i x) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Pixels are widened to 16-bit lanes b, g, r, a; lanes 3 and 7 of each 128-bit half are alphas.
constexpr int kAlphaLanes = 0x88;

// Each widened pixel's alpha copied into all four of its lanes.
ZV_AVX2_INLINE __m256i AlphaLanes(__m256i c) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(c, _MM_SHUFFLE(3, 3, 3, 3)),
                                  _MM_SHUFFLE(3, 3, 3, 3));
}

// TintedOver for four widened pixels, blending: colours are scaled by the tinted alpha, alpha by 255.
ZV_AVX2_INLINE __m256i TintedOver4(__m256i d, __m256i s, __m256i tint) {
    const __m256i c = Div255(_mm256_mullo_epi16(s, tint));
    const __m256i alpha = AlphaLanes(c);
    const __m256i premultiplied =
        Div255(_mm256_mullo_epi16(c, _mm256_blend_epi16(alpha, _mm256_set1_epi16(255), kAlphaLanes)));
    const __m256i kept = Div255(_mm256_mullo_epi16(_mm256_sub_epi16(_mm256_set1_epi16(255), alpha), d));
    return _mm256_add_epi16(premultiplied, kept);
}

// The tinted, premultiplied colours of four widened pixels with their alpha lanes zero, for adding.
ZV_AVX2_INLINE __m256i TintedColours4(__m256i s, __m256i tint) {
    const __m256i c = Div255(_mm256_mullo_epi16(s, tint));
    return _mm256_blend_epi16(Div255(_mm256_mullo_epi16(c, AlphaLanes(c))), _mm256_setzero_si256(),
                              kAlphaLanes);
}

struct Tinted {
    __m256i tint; // b, g, r, a of the tint in each pixel's four lanes
    // Where every source pixel is opaque, its tinted alpha is the tint's: the scale of the source's
    // widened lanes and of the frame's are then the same for every pixel.
    __m256i opaqueScale, opaqueKept;
    bool additive;
    bool white;  // the tint's colour is white: only its alpha changes a pixel
    bool covers; // the tint's alpha is full: opaque source pixels hide the frame

    template <class Access>
    ZV_AVX2_INLINE void operator()(uint32_t* dst, __m256i s, Access access) const {
        const __m256i zero = _mm256_setzero_si256();
        const __m256i a = _mm256_srli_epi32(s, 24);
        if (All(_mm256_cmpeq_epi32(a, zero))) return;
        const __m256i sLo = _mm256_unpacklo_epi8(s, zero), sHi = _mm256_unpackhi_epi8(s, zero);
        const bool opaque = !additive && All(_mm256_cmpeq_epi32(a, _mm256_set1_epi32(255)));
        if (opaque && covers) {
            // What was under them makes no difference: the frame is not even read.
            if (white) return access.Store(dst, s);
            return access.Store(dst, _mm256_packus_epi16(Div255(_mm256_mullo_epi16(sLo, tint)),
                                                         Div255(_mm256_mullo_epi16(sHi, tint))));
        }
        const __m256i d = access.Load(dst);
        const __m256i dLo = _mm256_unpacklo_epi8(d, zero), dHi = _mm256_unpackhi_epi8(d, zero);
        __m256i out;
        if (additive) {
            out = _mm256_adds_epu8(d,
                                   _mm256_packus_epi16(TintedColours4(sLo, tint), TintedColours4(sHi, tint)));
        } else if (opaque) {
            out = _mm256_packus_epi16(OpaqueOver4(dLo, sLo), OpaqueOver4(dHi, sHi));
        } else {
            out = _mm256_packus_epi16(TintedOver4(dLo, sLo, tint), TintedOver4(dHi, sHi, tint));
        }
        access.Store(dst, out);
    }

    // TintedOver for four widened opaque source pixels, blending.
    ZV_AVX2_INLINE __m256i OpaqueOver4(__m256i d, __m256i s) const {
        const __m256i c = white ? s : Div255(_mm256_mullo_epi16(s, tint));
        return _mm256_add_epi16(Div255(_mm256_mullo_epi16(c, opaqueScale)),
                                Div255(_mm256_mullo_epi16(d, opaqueKept)));
    }
};

ZV_AVX2 void TintedRowAvx2(uint32_t* dst, const uint32_t* src, int n, bool reversed, Tint tint) {
    const uint32_t alpha = tint.color >> 24;
    const bool white = (tint.color & 0xffffffu) == 0xffffffu;
    Tinted op;
    op.tint = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(tint.color)), _mm256_setzero_si256());
    // A white tint leaves the source's colours and its alpha of 255 as they are: scaling all four
    // lanes by the tint's alpha gives the tinted, premultiplied pixel at once.
    const uint32_t alphaLane = white ? alpha : 255;
    op.opaqueScale = _mm256_set1_epi64x(
        static_cast<long long>(alpha | alpha << 16 | uint64_t{alpha} << 32 | uint64_t{alphaLane} << 48));
    op.opaqueKept = _mm256_set1_epi16(static_cast<short>(255 - alpha));
    op.additive = tint.additive;
    op.white = white;
    op.covers = alpha == 255;
    if (reversed)
        EachGroup<true>(dst, src, n, op);
    else
        EachGroup<false>(dst, src, n, op);
}

ZV_AVX2 void BlendRowAvx2(uint32_t* dst, const uint32_t* src, int n, bool reversed) {
    if (reversed)
        EachGroup<true>(dst, src, n, Blend{});
    else
        EachGroup<false>(dst, src, n, Blend{});
}

ZV_AVX2 void FlatRowAvx2(uint32_t* dst, int n, uint32_t color) {
    const __m256i s = _mm256_set1_epi32(static_cast<int>(color));
    int i = 0;
    for (; i + 8 <= n; i += 8)
        Whole{}.Store(dst + i, Blend8(Whole{}.Load(dst + i), s));
    if (i < n) {
        const Part part{FirstLanes(n - i)};
        part.Store(dst + i, Blend8(part.Load(dst + i), s));
    }
}

// The whole part of eight 16.16 channel values (alpha, red, green, blue) packed as eight 0xAARRGGBB
// pixels, clamped to 0..255.
ZV_AVX2_INLINE __m256i Pack8(const __m256i (&v)[4]) {
    const __m256i a = _mm256_srai_epi32(v[0], 16), r = _mm256_srai_epi32(v[1], 16);
    const __m256i g = _mm256_srai_epi32(v[2], 16), b = _mm256_srai_epi32(v[3], 16);
    // In each 128-bit half, bytes b0-3 r0-3 g0-3 a0-3 of its four pixels, then gathered per pixel.
    const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(b, r), _mm256_packs_epi32(g, a));
    const __m256i order = _mm256_setr_epi8(0, 8, 4, 12, 1, 9, 5, 13, 2, 10, 6, 14, 3, 11, 7, 15, //
                                           0, 8, 4, 12, 1, 9, 5, 13, 2, 10, 6, 14, 3, 11, 7, 15);
    return _mm256_shuffle_epi8(bytes, order);
}

ZV_AVX2 void ShadedRowAvx2(uint32_t* dst, int n, const Gradient& gradient) {
    __m256i v[4], step8[4];
    for (int c = 0; c < 4; ++c) {
        const __m256i step = _mm256_set1_epi32(static_cast<int32_t>(gradient.step[c]));
        v[c] = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(gradient.value[c])),
                                _mm256_mullo_epi32(step, Lanes()));
        // Wraps only past the row's end, where the lanes are not used.
        step8[c] = _mm256_slli_epi32(step, 3);
    }
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        Whole{}.Store(dst + i, Blend8(Whole{}.Load(dst + i), Pack8(v)));
        for (int c = 0; c < 4; ++c)
            v[c] = _mm256_add_epi32(v[c], step8[c]);
    }
    if (i < n) {
        const Part part{FirstLanes(n - i)};
        part.Store(dst + i, Blend8(part.Load(dst + i), Pack8(v)));
    }
}

#undef ZV_AVX2
#undef ZV_AVX2_INLINE

} // namespace

bool Supported() {
    // May run among the program's static initialisers, before the compiler's own has read the CPU.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

void BlendRow(uint32_t* dst, const uint32_t* src, int n, bool reversed) {
    BlendRowAvx2(dst, src, n, reversed);
}

void TintedRow(uint32_t* dst, const uint32_t* src, int n, bool reversed, Tint tint) {
    TintedRowAvx2(dst, src, n, reversed, tint);
}

void FlatRow(uint32_t* dst, int n, uint32_t color) {
    FlatRowAvx2(dst, n, color);
}

void ShadedRow(uint32_t* dst, int n, const Gradient& gradient) {
    ShadedRowAvx2(dst, n, gradient);
}

#else

// Without the wide rows the callers take the narrower paths; these keep them whole if asked anyway.
bool Supported() {
    return false;
}

void BlendRow(uint32_t* dst, const uint32_t* src, int n, bool reversed) {
    Spans::BlendRow(dst, src, n, reversed, Path::Scalar);
}

void TintedRow(uint32_t* dst, const uint32_t* src, int n, bool reversed, Tint tint) {
    Spans::TintedRow(dst, src, n, reversed, tint, Path::Scalar);
}

void FlatRow(uint32_t* dst, int n, uint32_t color) {
    Spans::FlatRow(dst, n, color, Path::Scalar);
}

void ShadedRow(uint32_t* dst, int n, const Gradient& gradient) {
    Spans::ShadedRow(dst, n, gradient, Path::Scalar);
}

#endif

} // namespace SoftwareRaster::Spans::Wide
