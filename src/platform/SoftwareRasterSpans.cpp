#include "platform/SoftwareRasterSpans.h"

#include "platform/SoftwareRasterSpansWide.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace SoftwareRaster::Spans {
namespace {

uint32_t Level(int64_t fixed) {
    return static_cast<uint32_t>(std::clamp<int64_t>(fixed >> 16, 0, 255));
}

void ShadedScalar(uint32_t* dst, int n, Gradient g) {
    for (int x = 0; x < n; ++x) {
        const uint32_t color = (Level(g.value[0]) << 24) | (Level(g.value[1]) << 16) |
                               (Level(g.value[2]) << 8) | Level(g.value[3]);
        dst[x] = BlendOver(dst[x], color);
        for (int i = 0; i < 4; ++i)
            g.value[i] += g.step[i];
    }
}

#if defined(__SSE2__)
// v * a modulo 2^32 in each lane, for a < 2^16 copied into both halves of its lane: the 32-bit
// product SDL's packed blend relies on, which SSE2 only offers as 16-bit halves.
inline __attribute__((always_inline)) __m128i MulLanes(__m128i v, __m128i a2) {
    return _mm_add_epi32(_mm_mullo_epi16(v, a2), _mm_slli_epi32(_mm_mulhi_epu16(v, a2), 16));
}

inline __attribute__((always_inline)) __m128i Select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// BlendOver for four pixels, step for step.
inline __attribute__((always_inline)) __m128i Blend4(__m128i d, __m128i s) {
    const __m128i rbMask = _mm_set1_epi32(0xff00ff), gMask = _mm_set1_epi32(0xff00);
    const __m128i a = _mm_srli_epi32(s, 24);
    const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    const __m128i drb = _mm_and_si128(d, rbMask), dg = _mm_and_si128(d, gMask);
    const __m128i rb = _mm_and_si128(
        _mm_add_epi32(drb, _mm_srli_epi32(MulLanes(_mm_sub_epi32(_mm_and_si128(s, rbMask), drb), a2), 8)),
        rbMask);
    const __m128i g = _mm_and_si128(
        _mm_add_epi32(dg, _mm_srli_epi32(MulLanes(_mm_sub_epi32(_mm_and_si128(s, gMask), dg), a2), 8)),
        gMask);
    const __m128i da = _mm_add_epi32(
        a, _mm_srli_epi32(_mm_mullo_epi16(_mm_srli_epi32(d, 24), _mm_sub_epi32(_mm_set1_epi32(255), a)), 8));
    const __m128i mixed = _mm_or_si128(_mm_or_si128(rb, g), _mm_slli_epi32(da, 24));
    const __m128i opaque = _mm_cmpeq_epi32(a, _mm_set1_epi32(255));
    const __m128i clear = _mm_cmpeq_epi32(a, _mm_setzero_si128());
    return Select(clear, d, Select(opaque, s, mixed));
}

// Blends four source pixels over dst, skipping the work when all are clear or all opaque.
void Blend4At(uint32_t* dst, __m128i s) {
    const __m128i a = _mm_srli_epi32(s, 24);
    const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128()));
    if (clear == 0xffff) return;
    const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_set1_epi32(255)));
    if (opaque == 0xffff) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
        return;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), Blend4(d, s));
}

__m128i Load(const uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// The whole part of four 16.16 channel values packed as four 0xAARRGGBB pixels, clamped to 0..255.
__m128i Pack(const __m128i (&v)[4]) {
    const __m128i a = _mm_srai_epi32(v[0], 16), r = _mm_srai_epi32(v[1], 16);
    const __m128i g = _mm_srai_epi32(v[2], 16), b = _mm_srai_epi32(v[3], 16);
    // Bytes b0-3 r0-3 g0-3 a0-3, then interleaved twice into b g r a per pixel.
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(b, r), _mm_packs_epi32(g, a));
    const __m128i pairs = _mm_unpacklo_epi8(bytes, _mm_srli_si128(bytes, 8));
    return _mm_unpacklo_epi16(pairs, _mm_srli_si128(pairs, 8));
}

// floor(x / 255) in each 16-bit lane, exact for every 16-bit x.
inline __attribute__((always_inline)) __m128i Div255(__m128i x) {
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Two pixels widened to 16-bit lanes (b, g, r, a each) with the tint multiplied in, and each pixel's
// tinted alpha copied into all four of its lanes.
struct Tinted2 {
    __m128i channels, alpha;
};

inline __attribute__((always_inline)) Tinted2 Tinted(__m128i s, __m128i tint) {
    const __m128i c = Div255(_mm_mullo_epi16(s, tint));
    return {c, _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3))};
}

// TintedOver for two widened pixels, blending: colours are scaled by the tinted alpha, alpha by 255.
inline __attribute__((always_inline)) __m128i TintedOver2(__m128i d, __m128i s, __m128i tint) {
    const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    const __m128i opaqueAlpha = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    const Tinted2 t = Tinted(s, tint);
    const __m128i premultiplied =
        Div255(_mm_mullo_epi16(t.channels, _mm_or_si128(_mm_and_si128(t.alpha, colourLanes), opaqueAlpha)));
    const __m128i kept = Div255(_mm_mullo_epi16(_mm_sub_epi16(_mm_set1_epi16(255), t.alpha), d));
    return _mm_add_epi16(premultiplied, kept);
}

// The tinted, premultiplied colours of two widened pixels with their alpha lanes zero, for adding.
inline __attribute__((always_inline)) __m128i TintedColours2(__m128i s, __m128i tint) {
    const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    const Tinted2 t = Tinted(s, tint);
    return _mm_and_si128(Div255(_mm_mullo_epi16(t.channels, t.alpha)), colourLanes);
}

// A tint spread over widened lanes, with what opaque source pixels need.
struct TintLanes {
    __m128i tint; // b, g, r, a of the tint for each of two pixels
    // Where every source pixel is opaque, its tinted alpha is the tint's: the source's widened lanes
    // and the frame's are then scaled alike for every pixel.
    __m128i opaqueScale, opaqueKept;
    bool additive;
    bool white;  // the tint's colour is white: only its alpha changes a pixel
    bool covers; // the tint's alpha is full: opaque source pixels hide the frame

    explicit TintLanes(Tint t) {
        const uint32_t alpha = t.color >> 24;
        white = (t.color & 0xffffffu) == 0xffffffu;
        covers = alpha == 255;
        additive = t.additive;
        tint = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(t.color)), _mm_setzero_si128());
        // A white tint leaves the colours and the alpha of 255 of an opaque pixel as they are, so
        // scaling all four lanes by the tint's alpha gives the tinted, premultiplied pixel at once.
        const auto lane = static_cast<short>(alpha);
        const auto alphaLane = static_cast<short>(white ? alpha : 255);
        opaqueScale = _mm_setr_epi16(lane, lane, lane, alphaLane, lane, lane, lane, alphaLane);
        opaqueKept = _mm_set1_epi16(static_cast<short>(255 - alpha));
    }
};

// TintedOver for two widened opaque source pixels, blending.
inline __attribute__((always_inline)) __m128i OpaqueOver2(__m128i d, __m128i s, const TintLanes& t) {
    const __m128i c = t.white ? s : Div255(_mm_mullo_epi16(s, t.tint));
    return _mm_add_epi16(Div255(_mm_mullo_epi16(c, t.opaqueScale)), Div255(_mm_mullo_epi16(d, t.opaqueKept)));
}

void Tinted4At(uint32_t* dst, __m128i s, const TintLanes& t) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i a = _mm_srli_epi32(s, 24);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xffff) return;
    const __m128i sLo = _mm_unpacklo_epi8(s, zero), sHi = _mm_unpackhi_epi8(s, zero);
    const bool opaque = !t.additive && _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_set1_epi32(255))) == 0xffff;
    __m128i out;
    if (opaque && t.covers) {
        // What was under them makes no difference: the frame is not even read.
        out = t.white ? s
                      : _mm_packus_epi16(Div255(_mm_mullo_epi16(sLo, t.tint)),
                                         Div255(_mm_mullo_epi16(sHi, t.tint)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), out);
        return;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    const __m128i dLo = _mm_unpacklo_epi8(d, zero), dHi = _mm_unpackhi_epi8(d, zero);
    if (t.additive)
        out = _mm_adds_epu8(d, _mm_packus_epi16(TintedColours2(sLo, t.tint), TintedColours2(sHi, t.tint)));
    else if (opaque)
        out = _mm_packus_epi16(OpaqueOver2(dLo, sLo, t), OpaqueOver2(dHi, sHi, t));
    else
        out = _mm_packus_epi16(TintedOver2(dLo, sLo, t.tint), TintedOver2(dHi, sHi, t.tint));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), out);
}

// Whether every value along n pixels fits 32-bit lanes, where the vector path is exact.
bool FitsLanes(const Gradient& g, int n) {
    constexpr int64_t kRoom = int64_t{1} << 30;
    for (int i = 0; i < 4; ++i) {
        if (g.step[i] <= -kRoom || g.step[i] >= kRoom) return false;
        const int64_t end = g.value[i] + g.step[i] * n;
        if (g.value[i] <= -kRoom || g.value[i] >= kRoom || end <= -kRoom || end >= kRoom) return false;
    }
    return true;
}

// Asked once as the program starts, since every row asks. A row drawn by another static initialiser
// before then would see false and take the SSE2 path, which gives the same pixels.
const bool kWide = Wide::Supported();
#endif

} // namespace

bool Available(Path path) {
#if defined(__SSE2__)
    if (path == Path::Sse2) return true;
    if (path == Path::Avx2) return kWide;
#endif
    return path == Path::Scalar;
}

Path Fastest() {
    return Available(Path::Avx2) ? Path::Avx2 : Available(Path::Sse2) ? Path::Sse2 : Path::Scalar;
}

void BlendRow(uint32_t* dst, const uint32_t* src, int n, bool reversed, Path path) {
    if (path == Path::Avx2 && Available(Path::Avx2)) return Wide::BlendRow(dst, src, n, reversed);
    int i = 0;
#if defined(__SSE2__)
    if (path != Path::Scalar) {
        if (reversed)
            for (; i + 4 <= n; i += 4)
                Blend4At(dst + i, _mm_shuffle_epi32(Load(src - i - 3), _MM_SHUFFLE(0, 1, 2, 3)));
        else
            for (; i + 4 <= n; i += 4)
                Blend4At(dst + i, Load(src + i));
    }
#endif
    (void)path;
    if (reversed)
        for (; i < n; ++i)
            dst[i] = BlendOver(dst[i], *(src - i));
    else
        for (; i < n; ++i)
            dst[i] = BlendOver(dst[i], src[i]);
}

uint32_t TintedOver(uint32_t d, uint32_t s, Tint tint) {
    const uint32_t r = Channel(tint.color, 16), g = Channel(tint.color, 8), b = Channel(tint.color, 0);
    const uint32_t sa = (s >> 24) * (tint.color >> 24) / 255;
    if (sa == 0) return d;
    uint32_t sr = Channel(s, 16) * r / 255, sg = Channel(s, 8) * g / 255, sb = Channel(s, 0) * b / 255;
    if (sa < 255) {
        sr = sr * sa / 255;
        sg = sg * sa / 255;
        sb = sb * sa / 255;
    }
    uint32_t dr = Channel(d, 16), dg = Channel(d, 8), db = Channel(d, 0), da = d >> 24;
    if (tint.additive) {
        dr = std::min(255u, sr + dr);
        dg = std::min(255u, sg + dg);
        db = std::min(255u, sb + db);
    } else {
        dr = sr + (255 - sa) * dr / 255;
        dg = sg + (255 - sa) * dg / 255;
        db = sb + (255 - sa) * db / 255;
        da = sa + (255 - sa) * da / 255;
    }
    return (da << 24) | (dr << 16) | (dg << 8) | db;
}

void TintedRow(uint32_t* dst, const uint32_t* src, int n, bool reversed, Tint tint, Path path) {
    if (path == Path::Avx2 && Available(Path::Avx2)) return Wide::TintedRow(dst, src, n, reversed, tint);
    int i = 0;
#if defined(__SSE2__)
    if (path != Path::Scalar) {
        const TintLanes lanes(tint);
        if (reversed)
            for (; i + 4 <= n; i += 4)
                Tinted4At(dst + i, _mm_shuffle_epi32(Load(src - i - 3), _MM_SHUFFLE(0, 1, 2, 3)), lanes);
        else
            for (; i + 4 <= n; i += 4)
                Tinted4At(dst + i, Load(src + i), lanes);
    }
#endif
    (void)path;
    if (reversed)
        for (; i < n; ++i)
            dst[i] = TintedOver(dst[i], *(src - i), tint);
    else
        for (; i < n; ++i)
            dst[i] = TintedOver(dst[i], src[i], tint);
}

void FlatRow(uint32_t* dst, int n, uint32_t color, Path path) {
    if (color >> 24 == 255) {
        std::fill(dst, dst + n, color);
        return;
    }
    if (color >> 24 == 0) return;
    if (path == Path::Avx2 && Available(Path::Avx2)) return Wide::FlatRow(dst, n, color);
    int i = 0;
#if defined(__SSE2__)
    if (path != Path::Scalar) {
        const __m128i s = _mm_set1_epi32(static_cast<int>(color));
        for (; i + 4 <= n; i += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Blend4(Load(dst + i), s));
    }
#endif
    (void)path;
    for (; i < n; ++i)
        dst[i] = BlendOver(dst[i], color);
}

void ShadedRow(uint32_t* dst, int n, const Gradient& gradient, Path path) {
#if defined(__SSE2__)
    if (path == Path::Avx2 && Available(Path::Avx2) && n > 0 && FitsLanes(gradient, n))
        return Wide::ShadedRow(dst, n, gradient);
    if (path != Path::Scalar && n >= 4 && FitsLanes(gradient, n)) {
        __m128i v[4], step4[4];
        for (int c = 0; c < 4; ++c) {
            const auto at = static_cast<int32_t>(gradient.value[c]);
            const auto s = static_cast<int32_t>(gradient.step[c]);
            v[c] = _mm_setr_epi32(at, at + s, at + 2 * s, at + 3 * s);
            step4[c] = _mm_set1_epi32(4 * s);
        }
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Blend4(Load(dst + i), Pack(v)));
            for (int c = 0; c < 4; ++c)
                v[c] = _mm_add_epi32(v[c], step4[c]);
        }
        Gradient rest = gradient;
        for (int c = 0; c < 4; ++c)
            rest.value[c] += rest.step[c] * i;
        ShadedScalar(dst + i, n - i, rest);
        return;
    }
#endif
    (void)path;
    ShadedScalar(dst, n, gradient);
}

} // namespace SoftwareRaster::Spans
