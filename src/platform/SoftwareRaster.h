#pragma once
#include <cstdint>

// Drawing straight into a 0xAARRGGBB frame. Coverage and blending follow SDL's software renderer,
// so a frame looks the same whichever path drew it, without its temporary surface per triangle.
namespace SoftwareRaster {

// Pixels x0 <= x < x1, y0 <= y < y1.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

struct Target {
    uint32_t* pixels = nullptr;
    int pitch = 0;  // pixels from one row to the next
    PixelRect clip; // where drawing may land, within the frame
};

// A frame of `width` x `height` pixels, drawn within `clip` (which is cut to the frame).
Target MakeTarget(uint32_t* pixels, int width, int height, int pitch, PixelRect clip);

struct Vertex {
    float x = 0, y = 0;
    uint32_t color = 0; // 0xAARRGGBB, not premultiplied
};

// Fills the pixels whose centres lie inside the triangle (top-left rule: an edge shared by two
// triangles is drawn once), colours interpolated between the corners and blended over the frame.
void FillTriangle(const Target& target, const Vertex& a, const Vertex& b, const Vertex& c);

// The columns [begin, end) of an image row that hold all its pixels which are not fully clear, and
// the longest run [opaqueBegin, opaqueEnd) of fully opaque ones, which hides whatever is under it.
struct RowSpan {
    int begin = 0, end = 0;
    int opaqueBegin = 0, opaqueEnd = 0;
};

struct Image {
    const uint32_t* pixels = nullptr; // 0xAARRGGBB, not premultiplied
    int width = 0, height = 0;
    int pitch = 0;                 // pixels from one row to the next
    const RowSpan* rows = nullptr; // optional, one per row: clear borders are then never touched
};

// The span of each of the image's rows into out[0 .. height).
void FindRowSpans(const Image& image, RowSpan* out);

struct BlitStyle {
    uint32_t tint = 0xffffffff; // 0xAARRGGBB multiplied into every pixel
    bool additive = false;
    bool flipX = false;
};

// Copies the image 1:1 with its top-left corner at (x, y), blended over the frame.
void Blit(const Target& target, const Image& image, int x, int y, const BlitStyle& style);

// Whether a blit in this style sets its opaque pixels whatever was under them: it neither adds to
// the frame nor fades the image.
bool Hides(const BlitStyle& style);

// The frame columns [from, to) of row py that Blit(image, x, y, style) sets whatever was under them,
// before any clip: the row's opaque run. False when there is none, or the style lets the frame
// show through, or the image has no row spans.
bool HiddenColumns(const Image& image, int x, int y, const BlitStyle& style, int py, int& from, int& to);

// Draws the image stretched to w x h pixels with its top-left corner at (x, y), the nearest source
// pixel for each frame pixel, blended over the frame. Only the part inside the clip costs anything,
// so a sprite far larger than the frame is as cheap as one that fills it.
void BlitScaled(const Target& target, const Image& image, int x, int y, int w, int h, const BlitStyle& style);

// Where and how a turned picture lands: stretched to w x h pixels around its centre (cx, cy), then
// turned by `degrees` clockwise on the screen (mirrored first, when the style says so).
struct Turn {
    float cx = 0, cy = 0, w = 0, h = 0, degrees = 0;
};
// Draws the image turned, the nearest source pixel for each frame pixel whose centre it covers,
// blended over the frame; only the turned picture's bounding box within the clip is visited.
void BlitTurned(const Target& target, const Image& image, const Turn& turn, const BlitStyle& style);

} // namespace SoftwareRaster
