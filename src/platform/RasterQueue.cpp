/*
 * Collects drawing operations and paints them later in horizontal bands. Each drawing call clips
 * its operation and drops it if nothing remains, while Add sums the covered pixels as a measure of
 * work. Flush uses that sum to choose between painting straight through and sorting the operations
 * into bands, which may be spread over the worker pool. Within a band the queued order is kept,
 * and a fill skips the columns that the opaque blits right after it will cover. Images are held by
 * pointer, so they must live until Flush or Discard; vertices and turns are copied.
 */
#include "platform/RasterQueue.h"

#include "platform/WorkerPool.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

using SoftwareRaster::PixelRect;
using SoftwareRaster::Vertex;

// Rectangles that do not meet give one whose end lies at or before its start.
PixelRect Intersect(PixelRect a, const PixelRect& b) {
    a.x0 = std::max(a.x0, b.x0);
    a.y0 = std::max(a.y0, b.y0);
    a.x1 = std::min(a.x1, b.x1);
    a.y1 = std::min(a.y1, b.y1);
    return a;
}

int64_t Area(const PixelRect& r) {
    return r.empty() ? 0 : static_cast<int64_t>(r.x1 - r.x0) * (r.y1 - r.y0);
}

// Whole pixels at or below a coordinate, kept within what an int holds.
int Floor(float v) {
    return static_cast<int>(std::clamp(std::floor(v), -1e9f, 1e9f));
}

// Rows [top, bottom) that a triangle can cover: a row more each way than its corners reach.
void TriangleRows(const Vertex& a, const Vertex& b, const Vertex& c, int& top, int& bottom) {
    // Corners at y 10.2, 14.0 and 12.5 give top 9 and bottom 16, so rows 9 to 15.
    top = Floor(std::min({a.y, b.y, c.y})) - 1;
    bottom = Floor(std::max({a.y, b.y, c.y})) + 2;
}

// A band of rows at most this big fits a 512 KiB cache with room for the images drawn into it.
constexpr int kBandBytes = 320 * 1024;
// Bands per thread: enough to even out uneven bands, few enough that little is set up twice (an
// operation across a band's edge is set up in both).
constexpr int kBandsPerThread = 3;
// Below this many pixels a queue is drawn at once on the calling thread: bands and threads cost more.
constexpr int64_t kThreadedWork = 64 * 1024;
// The blits right after a fill looked at for what they hide of it: a backdrop is a few pieces.
constexpr int kHiders = 8;

} // namespace

// Returns null when nothing of the operation can show, and callers must then store nothing for it.
// The pointer is good only until the next Add, which may move the array.
RasterQueue::Op* RasterQueue::Add(Kind kind, PixelRect reach, PixelRect clip) {
    clip = Intersect(clip, reach);
    if (clip.empty()) return nullptr;
    Op& op = ops.emplace_back();
    op.kind = kind;
    op.flipX = op.additive = false;
    op.clip = clip;
    op.color = 0;
    // Overlapping operations count in full each time, because each costs its own painting.
    work += Area(clip);
    return &op;
}

void RasterQueue::Blit(const SoftwareRaster::Image* image, int x, int y,
                       const SoftwareRaster::BlitStyle& style, PixelRect clip) {
    if (!image || !image->pixels || image->width <= 0 || image->height <= 0) return;
    // The far edges are summed in 64 bits and capped, as a position near INT_MAX plus the width
    // would overflow an int.
    const PixelRect reach{x, y, static_cast<int>(std::min<int64_t>(int64_t{x} + image->width, INT_MAX)),
                          static_cast<int>(std::min<int64_t>(int64_t{y} + image->height, INT_MAX))};
    Op* op = Add(Kind::Blit, reach, clip);
    if (!op) return;
    op->flipX = style.flipX;
    op->additive = style.additive;
    op->color = style.tint;
    op->blit = {image, x, y, image->width, image->height};
}

void RasterQueue::BlitScaled(const SoftwareRaster::Image* image, int x, int y, int w, int h,
                             const SoftwareRaster::BlitStyle& style, PixelRect clip) {
    if (!image || !image->pixels || image->width <= 0 || image->height <= 0 || w <= 0 || h <= 0) return;
    const PixelRect reach{x, y, static_cast<int>(std::min<int64_t>(int64_t{x} + w, INT_MAX)),
                          static_cast<int>(std::min<int64_t>(int64_t{y} + h, INT_MAX))};
    Op* op = Add(Kind::BlitScaled, reach, clip);
    if (!op) return;
    op->flipX = style.flipX;
    op->additive = style.additive;
    op->color = style.tint;
    op->blit = {image, x, y, w, h};
}

void RasterQueue::BlitTurned(const SoftwareRaster::Image* image, const SoftwareRaster::Turn& turn,
                             const SoftwareRaster::BlitStyle& style, PixelRect clip) {
    // Written as "not greater than zero" so that sizes that are not numbers are refused too.
    if (!image || !image->pixels || image->width <= 0 || image->height <= 0 || !(turn.w > 0) || !(turn.h > 0))
        return;
    // At any angle the image stays within half its diagonal of the centre. For 30 by 40 that is
    // 25, plus one pixel of margin: 26.
    const float reach = 0.5f * std::hypot(turn.w, turn.h) + 1;
    const auto bound = [](float v) { return static_cast<int>(std::clamp(v, -1e9f, 1e9f)); };
    const PixelRect reachRect{bound(std::floor(turn.cx - reach)), bound(std::floor(turn.cy - reach)),
                              bound(std::ceil(turn.cx + reach)), bound(std::ceil(turn.cy + reach))};
    Op* op = Add(Kind::BlitTurned, reachRect, clip);
    if (!op) return;
    op->flipX = style.flipX;
    op->additive = style.additive;
    op->color = style.tint;
    op->turned = {image, static_cast<uint32_t>(turns.size())};
    turns.push_back(turn);
}

// The values in order must lie between 0 and vertexCount - 1; they are not checked. The whole list
// becomes one operation, clipped to the bounds of all its vertices.
void RasterQueue::Triangles(const Vertex* source, int vertexCount, const int* order, int indexCount,
                            PixelRect clip) {
    if (vertexCount <= 0 || indexCount < 3) return;
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (int i = 0; i < vertexCount; ++i) {
        // With the running bound as first argument, a coordinate that is not a number leaves the
        // bound unchanged. One bad corner therefore does not spoil the reach of the others.
        minX = std::min(minX, source[i].x);
        maxX = std::max(maxX, source[i].x);
        minY = std::min(minY, source[i].y);
        maxY = std::max(maxY, source[i].y);
    }
    // Corners that are not numbers are left to the rasteriser, which skips their triangles.
    if (!(minX <= maxX && minY <= maxY)) return;
    const PixelRect reach{Floor(minX) - 1, Floor(minY) - 1, Floor(maxX) + 2, Floor(maxY) + 2};
    // Taken before the vertices are appended, since the stored indices count from the start of the
    // shared array: with 10 vertices already queued, order 0, 1, 2 is stored as 10, 11, 12.
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    Op* op = Add(Kind::Triangles, reach, clip);
    if (!op) return;
    const int whole = indexCount - indexCount % 3; // a last, partial triangle is not drawn
    op->triangles = {static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(whole / 3)};
    vertices.insert(vertices.end(), source, source + vertexCount);
    for (int i = 0; i < whole; ++i)
        indices.push_back(base + static_cast<uint32_t>(order[i]));
}

void RasterQueue::Fan(const Vertex* corners, int count, PixelRect clip) {
    if (count < 3) return;
    // Five corners give the triangles 0 1 2, 0 2 3 and 0 3 4. The list is a member so that its
    // memory is reused from call to call.
    fanOrder.clear();
    for (int i = 1; i + 1 < count; ++i)
        fanOrder.insert(fanOrder.end(), {0, i, i + 1});
    Triangles(corners, count, fanOrder.data(), static_cast<int>(fanOrder.size()), clip);
}

void RasterQueue::Fill(uint32_t color, PixelRect clip) {
    Op* op = Add(Kind::Fill, clip, clip);
    // Alpha is forced to full, as a fill replaces pixels and does not blend.
    if (op) op->color = color | 0xff000000u;
}

void RasterQueue::BlendFill(uint32_t color, PixelRect clip) {
    if ((color >> 24) == 0) return;
    // A fully opaque blend is the same as a fill, and as a fill it can skip what later blits hide.
    if ((color >> 24) == 0xff) return Fill(color, clip);
    Op* op = Add(Kind::BlendFill, clip, clip);
    if (op) op->color = color;
}

// Operations refer to vertices, indices and turns by position, so these arrays must be emptied
// together.
void RasterQueue::Discard() {
    ops.clear();
    vertices.clear();
    turns.clear();
    indices.clear();
    work = 0;
}

// Paints the part of one operation within rows y0 to y1 - 1. It only reads the queue, so several
// bands can be painted from it at the same time.
void RasterQueue::Draw(const Op& op, uint32_t* pixels, int width, int height, int pitch, int y0,
                       int y1) const {
    PixelRect clip = op.clip;
    clip.y0 = std::max(clip.y0, y0);
    clip.y1 = std::min(clip.y1, y1);
    const SoftwareRaster::Target target = SoftwareRaster::MakeTarget(pixels, width, height, pitch, clip);
    if (target.clip.empty()) return;
    switch (op.kind) {
    case Kind::Blit:
        SoftwareRaster::Blit(target, *op.blit.image, op.blit.x, op.blit.y, {op.color, op.additive, op.flipX});
        break;
    case Kind::BlitTurned:
        SoftwareRaster::BlitTurned(target, *op.turned.image, turns[op.turned.turn],
                                   {op.color, op.additive, op.flipX});
        break;
    case Kind::BlitScaled:
        SoftwareRaster::BlitScaled(target, *op.blit.image, op.blit.x, op.blit.y, op.blit.w, op.blit.h,
                                   {op.color, op.additive, op.flipX});
        break;
    case Kind::Triangles: {
        const uint32_t* index = indices.data() + op.triangles.first;
        for (uint32_t t = 0; t < op.triangles.count; ++t, index += 3) {
            const Vertex &a = vertices[index[0]], &b = vertices[index[1]], &c = vertices[index[2]];
            int top, bottom;
            TriangleRows(a, b, c, top, bottom);
            // The operation's clip spans its whole triangle list, so in a given band many
            // triangles may miss it; this skips them before any setup.
            if (bottom > target.clip.y0 && top < target.clip.y1)
                SoftwareRaster::FillTriangle(target, a, b, c);
        }
        break;
    }
    case Kind::Fill:
        FillUnhidden(op, nullptr, 0, pixels, width, height, pitch, y0, y1);
        break;
    case Kind::BlendFill: {
        // dst = src * a + dst * (1 - a) per channel, each product truncated as SDL does.
        const uint32_t a = op.color >> 24, inverse = 255 - a;
        // The source share is the same for each pixel and is worked out once. Red 200 at alpha 128
        // gives 100; over a red of 100 the old share is 100 * 127 / 255 = 49, making 149. The two
        // shares cannot pass 255 together, so no channel spills into its neighbour.
        const uint32_t r = ((op.color >> 16) & 0xff) * a / 255, g = ((op.color >> 8) & 0xff) * a / 255,
                       b = (op.color & 0xff) * a / 255;
        for (int y = target.clip.y0; y < target.clip.y1; ++y) {
            uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
            for (int x = target.clip.x0; x < target.clip.x1; ++x) {
                const uint32_t d = row[x];
                const uint32_t da = (d >> 24) * inverse / 255 + a,
                               dr = ((d >> 16) & 0xff) * inverse / 255 + r,
                               dg = ((d >> 8) & 0xff) * inverse / 255 + g,
                               db = (d & 0xff) * inverse / 255 + b;
                row[x] = (da << 24) | (dr << 16) | (dg << 8) | db;
            }
        }
        break;
    }
    }
}

// Fills a rectangle row by row, leaving out the columns the given blits will cover. There may be
// at most kHiders of them, the size of the array below.
void RasterQueue::FillUnhidden(const Op& fill, const Op* const* hiders, int hiderCount, uint32_t* pixels,
                               int width, int height, int pitch, int y0, int y1) const {
    PixelRect clip = fill.clip;
    clip.y0 = std::max(clip.y0, y0);
    clip.y1 = std::min(clip.y1, y1);
    clip = SoftwareRaster::MakeTarget(pixels, width, height, pitch, clip).clip;
    for (int y = clip.y0; y < clip.y1; ++y) {
        // The hidden columns of the row in order of where they begin; the gaps between them are filled.
        struct Columns {
            int from, to;
        } hidden[kHiders];
        int count = 0;
        for (int h = 0; h < hiderCount; ++h) {
            const Op& op = *hiders[h];
            int from, to;
            if (y < op.clip.y0 || y >= op.clip.y1 ||
                !SoftwareRaster::HiddenColumns(*op.blit.image, op.blit.x, op.blit.y,
                                               {op.color, op.additive, op.flipX}, y, from, to))
                continue;
            // A blit hides only what its own clip lets it paint.
            from = std::max(from, op.clip.x0);
            to = std::min(to, op.clip.x1);
            if (from >= to) continue;
            int at = count++;
            // Insertion sort by starting column, cheap for so few entries; the sweep below relies
            // on that order.
            for (; at > 0 && hidden[at - 1].from > from; --at)
                hidden[at] = hidden[at - 1];
            hidden[at] = {from, to};
        }
        uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
        int x = clip.x0;
        // x is the first column not yet settled. For columns 0 to 100 with 20 to 50 and 40 to 70
        // hidden, it fills 0 to 20, moves to 50 and then 70, and the line after the loop fills 70
        // to 100. Taking the larger end keeps x from stepping back when one hidden span lies
        // inside another.
        for (int k = 0; k < count && x < clip.x1; ++k) {
            if (hidden[k].from > x) std::fill(row + x, row + std::min(hidden[k].from, clip.x1), fill.color);
            x = std::max(x, hidden[k].to);
        }
        if (x < clip.x1) std::fill(row + x, row + clip.x1, fill.color);
    }
}

void RasterQueue::DrawRun(const uint32_t* order, uint32_t count, uint32_t* pixels, int width, int height,
                          int pitch, int y0, int y1) const {
    // Without an order list the run is simply the queue from its start.
    const auto at = [&](uint32_t k) -> const Op& { return ops[order ? order[k] : k]; };
    for (uint32_t k = 0; k < count; ++k) {
        const Op& op = at(k);
        if (op.kind != Kind::Fill) {
            Draw(op, pixels, width, height, pitch, y0, y1);
            continue;
        }
        const Op* hiders[kHiders];
        int hiderCount = 0;
        // The search ends at the first operation that is not a hiding blit. The blits found are
        // not consumed: the outer loop still paints them in their turn, which the skipped columns
        // depend on.
        for (uint32_t next = k + 1; next < count && hiderCount < kHiders; ++next) {
            const Op& blit = at(next);
            if (blit.kind != Kind::Blit || !SoftwareRaster::Hides({blit.color, blit.additive, blit.flipX}))
                break;
            hiders[hiderCount++] = &blit;
        }
        FillUnhidden(op, hiders, hiderCount, pixels, width, height, pitch, y0, y1);
    }
}

// Paints the queue and leaves it empty. The pitch counts pixels, not bytes. A positive bandRows
// fixes the band height and forces banding even for little work; zero or less lets the size be
// chosen here.
void RasterQueue::Flush(uint32_t* pixels, int width, int height, int pitch, int bandRows, bool threaded) {
    if (ops.empty()) return;
    WorkerPool& pool = WorkerPool::Shared();
    // A small queue is drawn at once: sorting it into bands would cost more than it saves.
    if (height <= 1 || (bandRows <= 0 && work < kThreadedWork)) {
        DrawRun(nullptr, static_cast<uint32_t>(ops.size()), pixels, width, height, pitch, 0, height);
        Discard();
        return;
    }
    const bool spread = threaded && work >= kThreadedWork && pool.threads() > 0;
    if (bandRows <= 0) {
        const int threads = spread ? pool.threads() + 1 : 1;
        const int even = (height + threads * kBandsPerThread - 1) / (threads * kBandsPerThread);
        // With 1080 rows, a pitch of 1920 and 4 threads, an even share is 90 rows, but the cache
        // limit allows 327680 / 7680 = 42, so 42 is used and there are 26 bands. Bands have at
        // least 8 rows even when the pitch is very large.
        bandRows = std::clamp(even, 8, std::max(8, kBandBytes / std::max(1, pitch * 4)));
    }
    const int bands = (height + bandRows - 1) / bandRows;
    // Each band's operations, in the order asked for: counted, then placed.
    const auto bandsOf = [&](const Op& op, int& first, int& last) {
        // With 42 rows a band, an operation on rows 40 to 99 goes into bands 0 to 2. The clamps
        // put one wholly above or below the frame into an edge band, where clipping drops it.
        first = std::clamp(op.clip.y0, 0, height - 1) / bandRows;
        last = (std::clamp(op.clip.y1, 1, height) - 1) / bandRows;
    };
    bandStart.assign(static_cast<size_t>(bands) + 1, 0);
    for (const Op& op : ops) {
        int first, last;
        bandsOf(op, first, last);
        // Counts go one slot late so that the running sum turns them into starts: bands with 2, 1
        // and 3 operations give 0, 2, 3, 6.
        for (int b = first; b <= last; ++b)
            ++bandStart[static_cast<size_t>(b) + 1];
    }
    for (int b = 0; b < bands; ++b)
        bandStart[static_cast<size_t>(b) + 1] += bandStart[static_cast<size_t>(b)];
    bandOps.resize(bandStart.back());
    // A separate write position for each band, as bandStart is still needed to find where the
    // bands begin and end.
    bandFill.assign(bandStart.begin(), bandStart.end() - 1);
    // Going through the queue in order keeps each band's list in painting order.
    for (uint32_t i = 0; i < ops.size(); ++i) {
        int first, last;
        bandsOf(ops[i], first, last);
        for (int b = first; b <= last; ++b)
            bandOps[bandFill[static_cast<size_t>(b)]++] = i;
    }
    const auto drawBand = [&](int band) {
        // Bands share no rows, so they can be painted in any order or together without locks. The
        // last one may be shorter.
        const int y0 = band * bandRows, y1 = std::min(height, y0 + bandRows);
        const uint32_t first = bandStart[static_cast<size_t>(band)];
        DrawRun(bandOps.data() + first, bandStart[static_cast<size_t>(band) + 1] - first, pixels, width,
                height, pitch, y0, y1);
    };
    if (spread) {
        pool.Run(bands, drawBand);
    } else {
        for (int band = 0; band < bands; ++band)
            drawBand(band);
    }
    // Only after the last band is done, since the bands read the arrays this empties.
    Discard();
}
