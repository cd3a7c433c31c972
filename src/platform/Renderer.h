#pragma once
#include "platform/Application.h"
#include "platform/Color.h"
#include "platform/Display.h"
#include "platform/Math.h"
#include "platform/RichText.h"
#include "platform/ScreenRect.h"
#include "platform/SoftwareRaster.h"
#include "platform/SpriteCache.h"
#include "platform/TextStyle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RasterQueue;

// How one sprite is drawn: where, which part of it (fractions of its width and height, y down),
// turned by `angle` degrees clockwise on screen, mirrored, tinted, and blended normally or by adding.
struct SpriteDraw {
    ScreenRect destination;
    ScreenRect source{0, 0, 1, 1};
    float angle = 0;
    bool flipX = false;
    Color tint{1, 1, 1, 1};
    bool additive = false;
};

struct ColoredVertex {
    Vec2 position;
    Color color;
};

// The drawing surface: a window on screen, or an offscreen frame in headless runs (software
// rendering, so a screenshot is the same on every machine). Absent in batch mode.
class Renderer {
  public:
    static Renderer* Current() { return current; }

    Renderer();
    bool Init(Application::Mode mode, int width, int height, const std::string& title);
    void Shutdown();
    ~Renderer();

    int width() const { return pixelWidth; }
    int height() const { return pixelHeight; }
    // Window resized or moved to another display: re-read the drawable size.
    void RefreshSize();
    // The window covers its whole display (the desktop's own mode, so nothing flickers) or not.
    void ApplyFullscreen(bool on);
    // The window's place and size on the desktop, in points; empty without a window.
    WindowPlacement windowPlacement() const;
    // Drawn pixels per window point (more than 1 on a high-density screen).
    float pixelsPerPoint() const;

    void Clear(Color color);
    void FillRect(const ScreenRect& rect, Color color);
    void DrawRectOutline(const ScreenRect& rect, Color color, float thickness);
    void FillCircle(Vec2 centre, float radius, Color color);
    void FillPolygon(const std::vector<Vec2>& points, Color color);
    void DrawText(const std::string& text, const TextStyle& style, const ScreenRect& box);
    void DrawSprite(const Sprite& sprite, const SpriteDraw& how);
    // Triangles with a colour per corner (line strips, particles).
    void FillTriangles(const std::vector<ColoredVertex>& vertices, const std::vector<int>& indices);
    // Limits drawing to a rectangle until cleared with null (scroll views).
    void SetClip(const ScreenRect* rect);
    const ScreenRect* clip() const { return hasClip ? &clipRect : nullptr; }
    SpriteCache& sprites() { return *spriteCache; }
    Vec2 MeasureText(const std::string& text, int pixelSize, bool bold, float wrapWidth = 0);
    // Styled runs, each piece in its own colour (the style's colour where a run has none, with the
    // style's alpha on every piece), wrapped at the box's width when the style wraps.
    void DrawRichText(const std::vector<TextRun>& runs, const TextStyle& style, const ScreenRect& box);
    RichTextLayout LayoutText(const std::vector<TextRun>& runs, int pixelSize, float wrapWidth);
    float TextWidth(const std::string& text, int pixelSize, bool bold);
    float LineHeight(int pixelSize, bool bold);
    // The font's height above the baseline, and a pixel size times a rich-text size factor.
    float Ascent(int pixelSize, bool bold);
    static int Scaled(int pixelSize, float scale);

    // Lands everything asked for so far (drawing into the offscreen frame may wait to be done in bands).
    void Finish();

    // The frame drawn so far as 0xAARRGGBB pixels, row by row (checks and screenshots).
    std::vector<uint32_t> ReadPixels();
    // Writes the frame drawn so far (call after drawing, before presenting).
    bool SaveScreenshot(const std::string& path);
    void Present();

    // Off: the offscreen frame is drawn by SDL alone, as a reference for our faster drawing.
    void SetDirectDrawing(bool on);

  private:
    // The window, the SDL renderer, the offscreen frame, the fonts and the text textures
    // (RendererInternal.h).
    struct Device;
    struct CachedText;
    struct DrawBuffers;
    // The offscreen frame is drawn into with our own code where SDL's software renderer is slow.
    bool DrawsDirectly() const;
    // Our drawing is queued and lands in bands (RasterQueue); SDL queues its own. Each side's queue is
    // run before the other draws, so that everything lands in the order it was asked for.
    // The clip for our next drawing, after running SDL's queue.
    SoftwareRaster::PixelRect DirectClip();
    // Lands our queued drawing.
    void FlushDirect();
    // The SDL side, for drawing with it: our queue lands first.
    Device& SdlDrawing();
    // Draws a cached text's white pixels tinted by `color` with its top left at (x, y), rounded to whole
    // pixels: into the software frame when drawing there, else through SDL's texture of it (made here).
    void DrawCachedText(CachedText& text, float x, float y, Color color);
    CachedText* TextTexture(const std::string& text, int pixelSize, bool bold, int wrapWidth);
    void DropTextCache();
    // The frame every drawing lands in, of the given pixel size, with SDL's software renderer on it
    // (and, in a window, the texture it is shown through); false when it cannot be made.
    bool MakeFrame(int width, int height);

    static inline Renderer* current = nullptr;
    std::unique_ptr<Device> device;
    int pixelWidth = 0, pixelHeight = 0;
    std::unique_ptr<SpriteCache> spriteCache;
    std::unique_ptr<DrawBuffers> buffers; // reused by every draw, so that a frame does not allocate
    std::unique_ptr<RasterQueue> queue;
    ScreenRect clipRect;
    SoftwareRaster::PixelRect clipPixels;
    bool hasClip = false;
    bool directDrawing = true;
};
