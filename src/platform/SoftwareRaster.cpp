#include "platform/SoftwareRaster.h"

#include "platform/SoftwareRasterSpans.h"

#include <algorithm>
#include <climits>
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
};

// Where one edge lets pixels in, row after row: floor((value - least) / |stepX|) kept with its
// remainder, so walking down a row needs no division.
class EdgeRows {
  public:
    EdgeRows(const Edge& e, int y) : side(e.stepX > 0 ? Side::Left : e.stepX < 0 ? Side::Right : Side::Flat) {
        const int64_t d = side == Side::Flat ? 1 : (e.stepX > 0 ? e.stepX : -e.stepX);
        divisor = d;
        const int64_t n = e.atOrigin + e.stepY * y - e.least;
        q = FloorDiv(n, d);
        r = n - q * d;
        dq = FloorDiv(e.stepY, d);
        dr = e.stepY - dq * d;
    }
    // Narrows the pixels [x0, x1) of the current row to those on the inner side.
    void Limit(int& x0, int& x1) const {
        if (side == Side::Left) {
            if (-q > x0) x0 = static_cast<int>(std::min<int64_t>(-q, x1)); // ceil((least - value) / stepX)
        } else if (side == Side::Right) {
            if (q + 1 < x1) x1 = static_cast<int>(std::max<int64_t>(q + 1, x0));
        } else if (q < 0) {
            x1 = x0;
        }
    }
    void NextRow() {
        q += dq;
        r += dr;
        if (r >= divisor) {
            r -= divisor;
            ++q;
        }
    }

  private:
    enum class Side { Left, Right, Flat } side;
    int64_t divisor, q, r, dq, dr;
};

using Spans::Channel;

// A colour channel over the triangle: its value at the centre of pixel (0, 0) and its change per
// pixel right and down.
struct Plane {
    double atOrigin = 0, stepX = 0, stepY = 0;
};

int64_t Fixed(double v) {
    // 16.16 fixed point; the small bias keeps exact corner values from falling one below.
    return static_cast<int64_t>(std::clamp(v, -1e9, 1e9) * 65536.0) + 64;
}

// A triangle's colour channels (alpha, red, green, blue), and their fixed-point steps per pixel
// right, which every row shares.
struct Shading {
    Plane planes[4];
    int64_t step[4];
};

// The gradient of a row from pixel x0 on.
Spans::Gradient RowGradient(int x0, int y, const Shading& shading) {
    Spans::Gradient g;
    for (int i = 0; i < 4; ++i) {
        const Plane& p = shading.planes[i];
        g.value[i] = Fixed(p.atOrigin + p.stepX * x0 + p.stepY * y);
        g.step[i] = shading.step[i];
    }
    return g;
}

// Asks for the frame pixels [x0, x1) of a row ahead of use: rows are a frame's width apart, so a
// sprite drawn outside a band held in the cache would otherwise wait on memory at every row. Only a
// row's first lines are asked for: past them the processor streams the rest of a long row itself,
// and a prefetch per line of a frame-wide row costs more than it saves.
void Prefetch(const uint32_t* row, int x0, int x1) {
    constexpr int kLine = 16; // pixels per 64-byte cache line
    const int end = std::min(x1, x0 + 4 * kLine);
    for (int x = x0; x < end; x += kLine)
        __builtin_prefetch(row + x, 1);
    __builtin_prefetch(row + end - 1, 1);
}

// Calls row(destination, source, count, reversed) for each row of the image's pixels inside the clip;
// a reversed source is read leftward from the pointer given.
template <class RowOp>
void EachRow(const Target& t, const Image& image, int x, int y, bool flipX, RowOp row) {
    const int64_t left = x, top = y;
    const int x0 = static_cast<int>(std::max<int64_t>(left, t.clip.x0));
    const int x1 = static_cast<int>(std::min<int64_t>(left + image.width, t.clip.x1));
    const int y0 = static_cast<int>(std::max<int64_t>(top, t.clip.y0));
    const int y1 = static_cast<int>(std::min<int64_t>(top + image.height, t.clip.y1));
    if (x0 >= x1 || y0 >= y1) return;
    // The frame columns [from, to) of each row worth drawing: the clip, narrowed to the row's span.
    const auto columns = [&](int py, int& from, int& to) {
        from = x0;
        to = x1;
        if (!image.rows) return;
        const RowSpan& span = image.rows[py - y];
        const int64_t begin = flipX ? left + image.width - span.end : left + span.begin;
        const int64_t end = flipX ? left + image.width - span.begin : left + span.end;
        from = static_cast<int>(std::max<int64_t>(from, begin));
        to = static_cast<int>(std::min<int64_t>(to, end));
    };
    for (int py = y0; py < y1; ++py) {
        int from, to;
        columns(py, from, to);
        if (from < to) Prefetch(t.pixels + static_cast<ptrdiff_t>(py) * t.pitch, from, to);
    }
    for (int py = y0; py < y1; ++py) {
        int from, to;
        columns(py, from, to);
        if (from >= to) continue;
        const uint32_t* src = image.pixels + static_cast<ptrdiff_t>(py - y) * image.pitch;
        uint32_t* dst = t.pixels + static_cast<ptrdiff_t>(py) * t.pitch + from;
        if (flipX)
            row(dst, src + (image.width - 1 - (from - x)), to - from, true);
        else
            row(dst, src + (from - x), to - from, false);
    }
}

} // namespace

void FindRowSpans(const Image& image, RowSpan* out) {
    for (int r = 0; r < image.height; ++r) {
        const uint32_t* row = image.pixels + static_cast<ptrdiff_t>(r) * image.pitch;
        int begin = 0, end = image.width;
        while (begin < end && row[begin] >> 24 == 0)
            ++begin;
        while (end > begin && row[end - 1] >> 24 == 0)
            --end;
        RowSpan& span = out[r];
        span = {begin, end, 0, 0};
        for (int x = begin; x < end;) {
            if (row[x] >> 24 != 255) {
                ++x;
                continue;
            }
            const int run = x;
            while (x < end && row[x] >> 24 == 255)
                ++x;
            if (x - run > span.opaqueEnd - span.opaqueBegin) {
                span.opaqueBegin = run;
                span.opaqueEnd = x;
            }
        }
    }
}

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
    if (y0 >= y1) return;
    const bool flat = colors[0] == colors[1] && colors[1] == colors[2];
    Shading shading;
    if (!flat) {
        const double perArea = 1.0 / static_cast<double>(area);
        for (int i = 0; i < 4; ++i) {
            double at = 0, dx = 0, dy = 0;
            for (int k = 0; k < 3; ++k) {
                const double c = Channel(colors[k], 24 - 8 * i);
                at += static_cast<double>(w[k].atOrigin) * c;
                dx += static_cast<double>(w[k].stepX) * c;
                dy += static_cast<double>(w[k].stepY) * c;
            }
            shading.planes[i] = {at * perArea, dx * perArea, dy * perArea};
            shading.step[i] = Fixed(shading.planes[i].stepX) - 64;
        }
    }
    EdgeRows rows[3] = {EdgeRows(w[0], y0), EdgeRows(w[1], y0), EdgeRows(w[2], y0)};
    for (int y = y0; y < y1; ++y) {
        int x0 = target.clip.x0, x1 = target.clip.x1;
        for (EdgeRows& e : rows) {
            e.Limit(x0, x1);
            e.NextRow();
        }
        if (x0 >= x1) continue;
        uint32_t* row = target.pixels + static_cast<ptrdiff_t>(y) * target.pitch;
        if (flat)
            Spans::FlatRow(row + x0, x1 - x0, colors[0], Spans::Fastest());
        else
            Spans::ShadedRow(row + x0, x1 - x0, RowGradient(x0, y, shading), Spans::Fastest());
    }
}

void Blit(const Target& target, const Image& image, int x, int y, const BlitStyle& style) {
    if (!image.pixels || image.width <= 0 || image.height <= 0 || target.clip.empty()) return;
    if (style.tint == 0xffffffffu && !style.additive) {
        EachRow(target, image, x, y, style.flipX, [](uint32_t* dst, const uint32_t* src, int n, bool flip) {
            Spans::BlendRow(dst, src, n, flip, Spans::Fastest());
        });
        return;
    }
    if (style.tint >> 24 == 0) return;
    const Spans::Tint tint{style.tint, style.additive};
    EachRow(target, image, x, y, style.flipX, [tint](uint32_t* dst, const uint32_t* src, int n, bool flip) {
        Spans::TintedRow(dst, src, n, flip, tint, Spans::Fastest());
    });
}

bool Hides(const BlitStyle& style) {
    // A tint of full alpha keeps an opaque pixel opaque, and its colour then depends on the image alone.
    return !style.additive && style.tint >> 24 == 255;
}

bool HiddenColumns(const Image& image, int x, int y, const BlitStyle& style, int py, int& from, int& to) {
    if (!image.rows || !Hides(style)) return false;
    const int64_t row = int64_t{py} - y;
    if (row < 0 || row >= image.height) return false;
    const RowSpan& span = image.rows[row];
    if (span.opaqueBegin >= span.opaqueEnd) return false;
    const int64_t left = x;
    const int64_t begin = style.flipX ? left + image.width - span.opaqueEnd : left + span.opaqueBegin;
    const int64_t end = style.flipX ? left + image.width - span.opaqueBegin : left + span.opaqueEnd;
    from = static_cast<int>(std::clamp<int64_t>(begin, INT_MIN, INT_MAX));
    to = static_cast<int>(std::clamp<int64_t>(end, INT_MIN, INT_MAX));
    return true;
}

void BlitScaled(const Target& target, const Image& image, int x, int y, int w, int h,
                const BlitStyle& style) {
    if (!image.pixels || image.width <= 0 || image.height <= 0 || w <= 0 || h <= 0 || target.clip.empty())
        return;
    if (style.tint >> 24 == 0) return;
    const int64_t left = x, top = y;
    const int x0 = static_cast<int>(std::max<int64_t>(left, target.clip.x0));
    const int x1 = static_cast<int>(std::min<int64_t>(left + w, target.clip.x1));
    const int y0 = static_cast<int>(std::max<int64_t>(top, target.clip.y0));
    const int y1 = static_cast<int>(std::min<int64_t>(top + h, target.clip.y1));
    if (x0 >= x1 || y0 >= y1) return;
    const bool plain = style.tint == 0xffffffffu && !style.additive;
    const Spans::Tint tint{style.tint, style.additive};
    // Source columns are gathered a chunk at a time, then blended by the same spans as a 1:1 copy.
    constexpr int CHUNK = 256;
    uint32_t gathered[CHUNK];
    for (int py = y0; py < y1; ++py) {
        // The source pixel under the centre of each frame pixel.
        const int64_t sy = ((2 * (py - top) + 1) * int64_t{image.height}) / (2 * int64_t{h});
        const uint32_t* src = image.pixels + static_cast<ptrdiff_t>(sy) * image.pitch;
        uint32_t* row = target.pixels + static_cast<ptrdiff_t>(py) * target.pitch;
        for (int from = x0; from < x1; from += CHUNK) {
            const int n = std::min(CHUNK, x1 - from);
            for (int i = 0; i < n; ++i) {
                int64_t sx = ((2 * (from + i - left) + 1) * int64_t{image.width}) / (2 * int64_t{w});
                if (style.flipX) sx = image.width - 1 - sx;
                gathered[i] = src[sx];
            }
            if (plain)
                Spans::BlendRow(row + from, gathered, n, false, Spans::Fastest());
            else
                Spans::TintedRow(row + from, gathered, n, false, tint, Spans::Fastest());
        }
    }
}

void BlitTurned(const Target& target, const Image& image, const Turn& turn, const BlitStyle& style) {
    if (!image.pixels || image.width <= 0 || image.height <= 0 || !(turn.w > 0) || !(turn.h > 0) ||
        target.clip.empty() || style.tint >> 24 == 0)
        return;
    const double radians = static_cast<double>(turn.degrees) * 3.14159265358979323846 / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    // The turned picture's corners reach this far from its centre.
    const double reachX = (std::abs(c) * turn.w + std::abs(s) * turn.h) / 2;
    const double reachY = (std::abs(s) * turn.w + std::abs(c) * turn.h) / 2;
    const auto clampTo = [](double v, int lo, int hi) {
        return static_cast<int>(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)));
    };
    const int x0 = clampTo(std::floor(turn.cx - reachX), target.clip.x0, target.clip.x1);
    const int x1 = clampTo(std::ceil(turn.cx + reachX), target.clip.x0, target.clip.x1);
    const int y0 = clampTo(std::floor(turn.cy - reachY), target.clip.y0, target.clip.y1);
    const int y1 = clampTo(std::ceil(turn.cy + reachY), target.clip.y0, target.clip.y1);
    if (x0 >= x1 || y0 >= y1) return;
    const bool plain = style.tint == 0xffffffffu && !style.additive;
    const Spans::Tint tint{style.tint, style.additive};
    // Frame offset (dx, dy) from the centre maps back to the unturned picture at
    // (c dx + s dy, -s dx + c dy); in source pixels, scaled by the source over the drawn size.
    const double su = image.width / static_cast<double>(turn.w),
                 sv = image.height / static_cast<double>(turn.h);
    constexpr int CHUNK = 256;
    uint32_t gathered[CHUNK];
    for (int py = y0; py < y1; ++py) {
        const double dy = py + 0.5 - turn.cy;
        uint32_t* row = target.pixels + static_cast<ptrdiff_t>(py) * target.pitch;
        for (int from = x0; from < x1; from += CHUNK) {
            const int n = std::min(CHUNK, x1 - from);
            bool any = false;
            for (int i = 0; i < n; ++i) {
                const double dx = from + i + 0.5 - turn.cx;
                const double u = (c * dx + s * dy) * su + image.width / 2.0;
                const double v = (-s * dx + c * dy) * sv + image.height / 2.0;
                if (u < 0 || v < 0 || u >= image.width || v >= image.height) {
                    gathered[i] = 0;
                    continue;
                }
                int sx = static_cast<int>(u);
                if (style.flipX) sx = image.width - 1 - sx;
                gathered[i] = image.pixels[static_cast<ptrdiff_t>(static_cast<int>(v)) * image.pitch + sx];
                any = true;
            }
            if (!any) continue;
            if (plain)
                Spans::BlendRow(row + from, gathered, n, false, Spans::Fastest());
            else
                Spans::TintedRow(row + from, gathered, n, false, tint, Spans::Fastest());
        }
    }
}

} // namespace SoftwareRaster
