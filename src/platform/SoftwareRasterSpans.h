#pragma once
#include <cstdint>

// The per-row loops of the software rasteriser: blending one row of pixels over the frame. Each has
// a scalar version, the reference, and vector versions (four pixels at a time with SSE2, eight with
// AVX2) used where the processor has them; all give the same pixels.
namespace SoftwareRaster::Spans {

enum class Path { Scalar, Sse2, Avx2 };

// Whether this build and this processor have the path. A row asked to take a path that is not
// available takes the widest one below it that is.
bool Available(Path path);

// The widest available path.
Path Fastest();

// One 8-bit channel of a 0xAARRGGBB colour: 24 alpha, 16 red, 8 green, 0 blue.
inline uint32_t Channel(uint32_t color, int shift) {
    return (color >> shift) & 0xffu;
}

// Source over destination with the arithmetic of SDL's per-pixel alpha blit (two channels at once,
// alpha / 256), so that blended pixels match it exactly.
inline uint32_t BlendOver(uint32_t d, uint32_t s) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const uint32_t rb = ((d & 0xff00ffu) + (((s & 0xff00ffu) - (d & 0xff00ffu)) * a >> 8)) & 0xff00ffu;
    const uint32_t g = ((d & 0xff00u) + (((s & 0xff00u) - (d & 0xff00u)) * a >> 8)) & 0xff00u;
    const uint32_t da = a + ((d >> 24) * (255 - a) >> 8);
    return rb | g | (da << 24);
}

// dst[i] = BlendOver(dst[i], src[i]) for i < n; with `reversed`, src[-i] instead.
void BlendRow(uint32_t* dst, const uint32_t* src, int n, bool reversed, Path path);

// A colour (0xAARRGGBB) multiplied into every source pixel, which is then blended over the frame or
// added to it, with the arithmetic of SDL's blits that modulate colours.
struct Tint {
    uint32_t color = 0xffffffff;
    bool additive = false;
};

// One tinted source pixel s landing on d.
uint32_t TintedOver(uint32_t d, uint32_t s, Tint tint);

// dst[i] = TintedOver(dst[i], src[i], tint) for i < n; with `reversed`, src[-i] instead.
void TintedRow(uint32_t* dst, const uint32_t* src, int n, bool reversed, Tint tint, Path path);

// dst[i] = BlendOver(dst[i], color) for i < n.
void FlatRow(uint32_t* dst, int n, uint32_t color, Path path);

// Colour channels (alpha, red, green, blue) in 16.16 fixed point at the first pixel and their step
// per pixel; each pixel's level is the whole part clamped to 0..255.
struct Gradient {
    int64_t value[4];
    int64_t step[4];
};

// dst[i] = BlendOver(dst[i], the gradient's colour at pixel i) for i < n.
void ShadedRow(uint32_t* dst, int n, const Gradient& gradient, Path path);

} // namespace SoftwareRaster::Spans
