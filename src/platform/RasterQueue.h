#pragma once
#include "platform/SoftwareRaster.h"

#include <cstdint>
#include <vector>

// Drawing into a software frame, gathered and carried out later in bands of rows on several threads:
// each band is drawn whole, every operation in the order it was asked for, while its rows stay in the
// processor's cache. The rasteriser's coverage is exact integer arithmetic, so a frame drawn in bands
// is the same, pixel for pixel, as one drawn at once.
//
// What is queued is kept small on purpose: the worker threads read it, so every byte written here
// next frame has to be taken back from their caches.
class RasterQueue {
  public:
    // The image is referenced, not copied: it and its pixels must stay until the next Flush.
    void Blit(const SoftwareRaster::Image* image, int x, int y, const SoftwareRaster::BlitStyle& style,
              SoftwareRaster::PixelRect clip);
    // The image stretched to w x h pixels at (x, y); referenced like Blit's.
    void BlitScaled(const SoftwareRaster::Image* image, int x, int y, int w, int h,
                    const SoftwareRaster::BlitStyle& style, SoftwareRaster::PixelRect clip);
    // The image turned about its centre; referenced like Blit's.
    void BlitTurned(const SoftwareRaster::Image* image, const SoftwareRaster::Turn& turn,
                    const SoftwareRaster::BlitStyle& style, SoftwareRaster::PixelRect clip);
    // Triangles (indices[3k], indices[3k + 1], indices[3k + 2]) of the vertices; indices must be in range.
    void Triangles(const SoftwareRaster::Vertex* vertices, int vertexCount, const int* indices,
                   int indexCount, SoftwareRaster::PixelRect clip);
    // A fan from the first corner of a polygon, in one colour.
    void Fan(const SoftwareRaster::Vertex* corners, int count, SoftwareRaster::PixelRect clip);
    // Sets every pixel of the clip to an opaque colour.
    void Fill(uint32_t color, SoftwareRaster::PixelRect clip);
    // Blends a translucent colour (0xAARRGGBB) over every pixel of the clip, with the same integer
    // arithmetic as SDL's blended rectangle fill.
    void BlendFill(uint32_t color, SoftwareRaster::PixelRect clip);

    bool empty() const { return ops.empty(); }
    // Draws everything queued into the frame and empties the queue. Rows per band: 0 picks a size
    // that fits the cache (and draws a small queue at once); bands are spread over the shared worker
    // pool unless `threaded` is off or the queue is small.
    void Flush(uint32_t* pixels, int width, int height, int pitch, int bandRows = 0, bool threaded = true);
    // Forgets what is queued without drawing it.
    void Discard();

  private:
    enum class Kind : uint8_t { Blit, BlitScaled, BlitTurned, Triangles, Fill, BlendFill };
    struct BlitData {
        const SoftwareRaster::Image* image;
        int x, y;
        int w, h; // BlitScaled only: the drawn size
    };
    struct TurnedData {
        const SoftwareRaster::Image* image;
        uint32_t turn; // index into turns
    };
    struct TriangleData {
        uint32_t first, count; // indices [first, first + 3 * count)
    };
    struct Op {
        Kind kind;
        bool flipX, additive;
        SoftwareRaster::PixelRect clip; // cut to what the operation can touch
        uint32_t color;                 // Blit: the tint. Fill: the colour.
        union {
            BlitData blit;
            TurnedData turned;
            TriangleData triangles;
        };
    };
    // The part of one operation within rows [y0, y1).
    void Draw(const Op& op, uint32_t* pixels, int width, int height, int pitch, int y0, int y1) const;
    // Operations ops[order[0 .. count)] (ops[0 .. count) without an order) within rows [y0, y1).
    void DrawRun(const uint32_t* order, uint32_t count, uint32_t* pixels, int width, int height, int pitch,
                 int y0, int y1) const;
    // A fill within rows [y0, y1), except where one of the blits right after it (`hiders`) sets the
    // pixels whatever was under them: a backdrop hides the clear colour of the frame.
    void FillUnhidden(const Op& fill, const Op* const* hiders, int hiderCount, uint32_t* pixels, int width,
                      int height, int pitch, int y0, int y1) const;
    // Queues an operation that reaches `reach`, if any of it lies inside the clip.
    Op* Add(Kind kind, SoftwareRaster::PixelRect reach, SoftwareRaster::PixelRect clip);

    std::vector<Op> ops;
    std::vector<SoftwareRaster::Vertex> vertices;
    std::vector<SoftwareRaster::Turn> turns;
    std::vector<uint32_t> indices;
    std::vector<int> fanOrder;
    // Operations by band: band b's are bandOps[bandStart[b] .. bandStart[b + 1]).
    std::vector<uint32_t> bandStart, bandFill, bandOps;
    int64_t work = 0; // pixels the queue may touch, to decide whether bands are worth it
};
