#include "platform/SoftwareRaster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace SoftwareRaster {
namespace {

// 2^22 pixels each way: far beyond any frame, and it keeps every edge product below 2^53.
constexpr float kLimit = 4194304.0f;

// A corner in doubled whole pixels: pixel centres then have odd coordinates, so every inside test is
// exact integer arithmetic.
struct Point {
    int64_t x = 0, y = 0;
};

bool Snap(const Vertex& v, Point& out) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    // Cut toward zero to whole pixels, as SDL's software renderer does, so both cover the same pixels.
    out.x = 2 * static_cast<int64_t>(std::clamp(v.x, -kLimit, kLimit));
    out.y = 2 * static_cast<int64_t>(std::clamp(v.y, -kLimit, kLimit));
    return true;
}

int64_t Cross(Point a, Point b, int64_t px, int64_t py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// n / d rounded down, for d > 0.
int64_t FloorDiv(int64_t n, int64_t d) {
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

// The edge a->b of a triangle wound clockwise on screen; its value is the interpolation weight of
// the opposite corner and grows into the triangle.
struct Edge {
    int64_t atOrigin;     // at the centre of pixel (0, 0)
    int64_t stepX, stepY; // per pixel right, per pixel down
    int64_t least;        // smallest value inside: 0 on top and left edges, 1 on the others

    Edge(Point a, Point b)
        : atOrigin(Cross(a, b, 1, 1)), stepX(-2 * (b.y - a.y)), stepY(2 * (b.x - a.x)),
          least((a.y == b.y && a.x < b.x) || b.y < a.y ? 0 : 1) {}

    int64_t At(int x, int y) const { return atOrigin + stepX * x + stepY * y; }

    // Narrows the pixels [x0, x1) of row y to those on the inner side.
    void Limit(int y, int& x0, int& x1) const {
        const int64_t v = atOrigin + stepY * y;
        if (stepX == 0) {
            if (v < least) x1 = x0;
        } else if (stepX > 0) {
            const int64_t first = -FloorDiv(v - least, stepX); // ceil((least - v) / stepX)
            if (first > x0) x0 = static_cast<int>(std::min<int64_t>(first, x1));
        } else {
            const int64_t end = FloorDiv(v - least, -stepX) + 1;
            if (end < x1) x1 = static_cast<int>(std::max<int64_t>(end, x0));
        }
    }
};

uint32_t Channel(uint32_t color, int shift) {
    return (color >> shift) & 0xffu;
}

// Source over destination with the arithmetic of SDL's per-pixel alpha blit (two channels at once,
// alpha / 256), so that blended pixels match it exactly.
uint32_t BlendOver(uint32_t d, uint32_t s) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const uint32_t rb = ((d & 0xff00ffu) + (((s & 0xff00ffu) - (d & 0xff00ffu)) * a >> 8)) & 0xff00ffu;
    const uint32_t g = ((d & 0xff00u) + (((s & 0xff00u) - (d & 0xff00u)) * a >> 8)) & 0xff00u;
    const uint32_t da = a + ((d >> 24) * (255 - a) >> 8);
    return rb | g | (da << 24);
}

// A tinted or additive source pixel, with the arithmetic of SDL's blits that modulate colours.
struct Modulated {
    uint32_t r, g, b, a;
    bool additive;

    uint32_t operator()(uint32_t d, uint32_t s) const {
        const uint32_t sa = (s >> 24) * a / 255;
        if (sa == 0) return d;
        uint32_t sr = Channel(s, 16) * r / 255, sg = Channel(s, 8) * g / 255, sb = Channel(s, 0) * b / 255;
        if (sa < 255) {
            sr = sr * sa / 255;
            sg = sg * sa / 255;
            sb = sb * sa / 255;
        }
        uint32_t dr = Channel(d, 16), dg = Channel(d, 8), db = Channel(d, 0), da = d >> 24;
        if (additive) {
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
};

// One colour channel across a span in 16.16 fixed point.
struct Ramp {
    int64_t value, step;
    uint32_t Next() {
        const int64_t v = std::clamp<int64_t>(value >> 16, 0, 255);
        value += step;
        return static_cast<uint32_t>(v);
    }
};

int64_t Fixed(double v) {
    return static_cast<int64_t>(std::floor(std::clamp(v, -1e12, 1e12) * 65536.0));
}

void ShadedSpan(uint32_t* row, int x0, int x1, int y, const Edge (&w)[3], const uint32_t (&colors)[3],
                int64_t area) {
    Ramp ramps[4];
    const double perArea = 1.0 / static_cast<double>(area);
    for (int i = 0; i < 4; ++i) {
        const int shift = 24 - 8 * i;
        int64_t start = 0, step = 0;
        for (int k = 0; k < 3; ++k) {
            const auto c = static_cast<int64_t>(Channel(colors[k], shift));
            start += w[k].At(x0, y) * c;
            step += w[k].stepX * c;
        }
        ramps[i] = {Fixed(static_cast<double>(start) * perArea), Fixed(static_cast<double>(step) * perArea)};
    }
    for (int x = x0; x < x1; ++x) {
        const uint32_t a = ramps[0].Next(), r = ramps[1].Next(), g = ramps[2].Next(), b = ramps[3].Next();
        row[x] = BlendOver(row[x], (a << 24) | (r << 16) | (g << 8) | b);
    }
}

void FlatSpan(uint32_t* row, int x0, int x1, uint32_t color) {
    if (color >> 24 == 255) {
        std::fill(row + x0, row + x1, color);
        return;
    }
    for (int x = x0; x < x1; ++x)
        row[x] = BlendOver(row[x], color);
}

// Calls op(destination, source) for every pixel of the image that lands inside the clip.
template <class PixelOp>
void EachPixel(const Target& t, const Image& image, int x, int y, bool flipX, PixelOp op) {
    const int64_t left = x, top = y;
    const int x0 = static_cast<int>(std::max<int64_t>(left, t.clip.x0));
    const int x1 = static_cast<int>(std::min<int64_t>(left + image.width, t.clip.x1));
    const int y0 = static_cast<int>(std::max<int64_t>(top, t.clip.y0));
    const int y1 = static_cast<int>(std::min<int64_t>(top + image.height, t.clip.y1));
    if (x0 >= x1 || y0 >= y1) return;
    const int n = x1 - x0;
    for (int py = y0; py < y1; ++py) {
        const uint32_t* src = image.pixels + static_cast<ptrdiff_t>(py - y) * image.pitch;
        uint32_t* dst = t.pixels + static_cast<ptrdiff_t>(py) * t.pitch + x0;
        if (flipX) {
            const uint32_t* s = src + (image.width - 1 - (x0 - x));
            for (int i = 0; i < n; ++i)
                dst[i] = op(dst[i], *(s - i));
        } else {
            const uint32_t* s = src + (x0 - x);
            for (int i = 0; i < n; ++i)
                dst[i] = op(dst[i], s[i]);
        }
    }
}

} // namespace

Target MakeTarget(uint32_t* pixels, int width, int height, int pitch, PixelRect clip) {
    clip.x0 = std::max(clip.x0, 0);
    clip.y0 = std::max(clip.y0, 0);
    clip.x1 = std::min(clip.x1, width);
    clip.y1 = std::min(clip.y1, height);
    if (clip.empty()) clip = {};
    return {pixels, pitch, clip};
}

void FillTriangle(const Target& target, const Vertex& a, const Vertex& b, const Vertex& c) {
    if (target.clip.empty() || (a.color | b.color | c.color) >> 24 == 0) return;
    Point p[3];
    if (!Snap(a, p[0]) || !Snap(b, p[1]) || !Snap(c, p[2])) return;
    uint32_t colors[3] = {a.color, b.color, c.color};
    int64_t area = Cross(p[0], p[1], p[2].x, p[2].y);
    if (area == 0) return;
    if (area < 0) {
        std::swap(p[1], p[2]);
        std::swap(colors[1], colors[2]);
        area = -area;
    }
    // Weight of each corner: the edge facing it.
    const Edge w[3] = {Edge(p[1], p[2]), Edge(p[2], p[0]), Edge(p[0], p[1])};
    const int64_t top = std::min({p[0].y, p[1].y, p[2].y}) / 2 - 1;
    const int64_t bottom = std::max({p[0].y, p[1].y, p[2].y}) / 2 + 1;
    const int y0 = static_cast<int>(std::max<int64_t>(top, target.clip.y0));
    const int y1 = static_cast<int>(std::min<int64_t>(bottom, target.clip.y1));
    const bool flat = colors[0] == colors[1] && colors[1] == colors[2];
    for (int y = y0; y < y1; ++y) {
        int x0 = target.clip.x0, x1 = target.clip.x1;
        for (const Edge& e : w)
            e.Limit(y, x0, x1);
        if (x0 >= x1) continue;
        uint32_t* row = target.pixels + static_cast<ptrdiff_t>(y) * target.pitch;
        if (flat)
            FlatSpan(row, x0, x1, colors[0]);
        else
            ShadedSpan(row, x0, x1, y, w, colors, area);
    }
}

void Blit(const Target& target, const Image& image, int x, int y, const BlitStyle& style) {
    if (!image.pixels || image.width <= 0 || image.height <= 0 || target.clip.empty()) return;
    if (style.tint == 0xffffffffu && !style.additive) {
        EachPixel(target, image, x, y, style.flipX, BlendOver);
        return;
    }
    if (style.tint >> 24 == 0) return;
    const Modulated op{Channel(style.tint, 16), Channel(style.tint, 8), Channel(style.tint, 0),
                       style.tint >> 24, style.additive};
    EachPixel(target, image, x, y, style.flipX, op);
}

} // namespace SoftwareRaster
