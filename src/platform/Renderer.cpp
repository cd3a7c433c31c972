/*
 * Draws shapes, sprites and text into one frame in memory, then uploads that frame to the window
 * if there is one. Two paths write the same pixels: operations gathered in the raster queue, and
 * an SDL software renderer bound to the frame's surface. Drawing must land in the order it was
 * asked for, so DirectClip flushes SDL before anything is queued, and SdlDrawing flushes the queue
 * before SDL draws. Queued blits point at pixels owned by the sprite and text caches, so the queue
 * is also flushed before those are freed. Init must succeed before drawing starts, and Present
 * ends a frame.
 */
#include "platform/Renderer.h"

#include "platform/Assets.h"
#include "platform/EngineLog.h"
#include "platform/RasterQueue.h"
#include "platform/RendererInternal.h"

#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {
// The number of rendered texts kept; at this size, each new text pushes out the one unused for
// longest.
constexpr size_t kTextCacheSize = 384;

// Clamps first, so values outside 0 to 1 cannot wrap around, then rounds to nearest: 0.5 gives
// 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// Whether a window at this place would show at least partly on one of the displays.
bool OnSomeDisplay(const WindowPlacement& p) {
    // A display whose bounds cannot be read is skipped; if none can be, the answer is false and
    // Init centres the window.
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        // SDL counts an empty rectangle as touching nothing, so a saved size of zero is tested as
        // one pixel.
        const SDL_Rect window{p.x, p.y, std::max(p.width, 1), std::max(p.height, 1)};
        if (SDL_HasIntersection(&bounds, &window)) return true;
    }
    return false;
}

// Packs alpha into the top byte and blue into the lowest: red 255, green 128, blue 0, alpha 255
// gives 0xFFFF8000.
uint32_t ToArgb(SDL_Color c) {
    return (static_cast<uint32_t>(c.a) << 24) | (static_cast<uint32_t>(c.r) << 16) |
           (static_cast<uint32_t>(c.g) << 8) | c.b;
}
} // namespace

// Scratch storage kept between calls so that drawing does not allocate each time. Each user clears
// its buffer first, so contents last only until the next call that needs it. FillCircle passes
// points on to FillPolygon, which therefore must not write to that one.
struct Renderer::DrawBuffers {
    std::vector<SDL_Vertex> sdlVertices;
    std::vector<SoftwareRaster::Vertex> rasterVertices;
    std::vector<int> indices;
    std::vector<Vec2> points;
    std::string textKey;
};

Renderer::Renderer()
    : device(std::make_unique<Device>()), buffers(std::make_unique<DrawBuffers>()),
      queue(std::make_unique<RasterQueue>()) {}

Renderer::~Renderer() {
    Shutdown();
}

// Outside windowed mode only the memory frame is made, at the size given. On failure it returns
// false and leaves what was already created for Shutdown to release.
bool Renderer::Init(Application::Mode mode, int width, int height, const std::string& title) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        EngineLog::Error(std::string("Text rendering is unavailable: ") + TTF_GetError());
        return false;
    }
    if (mode == Application::Mode::Windowed) {
        // The window opens where the player left it; a saved place off every display is centred.
        const WindowPlacement& saved = Display::windowPlacement();
        int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
        if (saved.hasPosition && OnSomeDisplay(saved)) {
            x = saved.x;
            y = saved.y;
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (Display::IsFullscreen()) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        device->window = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
        if (!device->window) {
            EngineLog::Error(std::string("Cannot open the window: ") + SDL_GetError());
            return false;
        }
        // An accelerated renderer synchronised to the display is tried first, and SDL's software
        // one only if that fails.
        device->windowRenderer =
            SDL_CreateRenderer(device->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!device->windowRenderer)
            device->windowRenderer = SDL_CreateRenderer(device->window, -1, SDL_RENDERER_SOFTWARE);
        if (!device->windowRenderer) {
            EngineLog::Error(std::string("Cannot create a renderer: ") + SDL_GetError());
            return false;
        }
        // With high-DPI allowed, the output can have more pixels than the size asked for in
        // points, so the frame takes its size from the output.
        SDL_GetRendererOutputSize(device->windowRenderer, &width, &height);
    }
    // Must come before the sprite cache is built, since the cache's textures are made for the
    // renderer created here. MakeFrame and FlushDirect test for a null cache because of this first
    // call.
    if (!MakeFrame(width, height)) return false;
    // Both faces are read and first used here, before any frame: the first text of a face costs
    // milliseconds that the size after it does not.
    for (const bool bold : {false, true})
        if (TTF_Font* font = device->Font(24, bold))
            if (SDL_Surface* sample = TTF_RenderUTF8_Blended(font, "Zz09", SDL_Color{255, 255, 255, 255}))
                SDL_FreeSurface(sample);
    spriteCache = std::make_unique<SpriteCache>(std::make_unique<SpriteCache::Textures>(device->renderer));
    // Queued drawing refers to the cache's pixels: it lands before any of them is let go.
    spriteCache->SetBeforeRelease([this] { FlushDirect(); });
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(device->windowRenderer ? device->windowRenderer : device->renderer, &info) == 0)
        Application::SetGraphicsDeviceName(info.name);
    // Needs the cache to exist, so that its density is set for the first frame. The frame already
    // has the right size, so it is not rebuilt here.
    RefreshSize();
    current = this;
    if (device->window) {
        int pw = 0, ph = 0;
        SDL_GetWindowSize(device->window, &pw, &ph);
        EngineLog::Info("Display: window " + std::to_string(pw) + "x" + std::to_string(ph) +
                        " points, drawn at " + std::to_string(pixelWidth) + "x" +
                        std::to_string(pixelHeight) + " pixels" +
                        (Display::IsFullscreen() ? ", fullscreen" : ""));
    }
    return true;
}

// Replaces the frame, its software renderer and the window's streaming texture together, since
// their sizes must agree. A call with the current size returns at once and keeps them.
bool Renderer::MakeFrame(int width, int height) {
    if (device->offscreen && device->offscreen->w == width && device->offscreen->h == height) return true;
    FlushDirect(); // into the old frame, before it goes
    if (device->shown) SDL_DestroyTexture(device->shown);
    if (device->renderer) SDL_DestroyRenderer(device->renderer);
    if (device->offscreen) SDL_FreeSurface(device->offscreen);
    device->shown = nullptr;
    device->renderer = nullptr;
    // At least 1 x 1, so that an output of zero size still gets pixels to draw into.
    device->offscreen = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
    // This renderer writes to the surface's own pixels, the same memory the raster queue is
    // flushed into.
    if (device->offscreen) device->renderer = SDL_CreateSoftwareRenderer(device->offscreen);
    // Only a window needs a texture to show the frame; it is a streaming one because Present
    // refills it every time.
    if (device->renderer && device->windowRenderer)
        device->shown =
            SDL_CreateTexture(device->windowRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              device->offscreen->w, device->offscreen->h);
    if (!device->renderer || (device->windowRenderer && !device->shown)) {
        EngineLog::Error(std::string("Cannot create a renderer: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(device->renderer, SDL_BLENDMODE_BLEND);
    // Textures belong to the renderer they were made for.
    if (spriteCache) spriteCache->textures->Rebind(device->renderer);
    DropTextCache();
    return true;
}

// Does nothing without a window, and a failed switch leaves the sizes as they were. After a
// successful one the output may have changed size, so RefreshSize rebuilds the frame to match.
void Renderer::ApplyFullscreen(bool on) {
    if (!device->window) return;
    if (SDL_SetWindowFullscreen(device->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        EngineLog::Error(std::string("Cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    RefreshSize();
    EngineLog::Info(std::string("Display: ") + (on ? "fullscreen" : "windowed") + " at " +
                    std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight) + " pixels");
}

// Position and size are in SDL's window coordinates, as Init passes them to SDL_CreateWindow, not
// in frame pixels. Without a window the default placement is returned.
WindowPlacement Renderer::windowPlacement() const {
    WindowPlacement p;
    if (!device->window) return p;
    SDL_GetWindowPosition(device->window, &p.x, &p.y);
    SDL_GetWindowSize(device->window, &p.width, &p.height);
    p.hasPosition = true;
    return p;
}

float Renderer::pixelsPerPoint() const {
    if (!device->window) return 1.0f;
    int w = 0, h = 0;
    SDL_GetWindowSize(device->window, &w, &h);
    return Display::PixelsPerPoint(w, pixelWidth);
}

// With a window, the frame follows the window's output size; without one it keeps its own. If the
// new frame cannot be made, the recorded sizes stay unchanged.
void Renderer::RefreshSize() {
    if (!device->renderer) return;
    int w = 0, h = 0;
    if (device->windowRenderer) {
        SDL_GetRendererOutputSize(device->windowRenderer, &w, &h);
        if (!MakeFrame(w, h)) return;
    }
    SDL_GetRendererOutputSize(device->renderer, &w, &h);
    pixelWidth = w;
    pixelHeight = h;
    Application::SetScreenSize(w, h);
    // The art is drawn for a 720-pixel-high frame; taller frames rasterise it finer.
    if (spriteCache && h > 0) spriteCache->SetDensity(std::max(1.0f, static_cast<float>(h) / 720.0f));
}

// Discards the queue first, so that the flush inside DropTextCache has nothing to draw. Cached
// textures go before the renderer they belong to, and renderers before their surface or window.
// Handles are then nulled, so the destructor's call after an explicit one finds nothing left to
// release.
void Renderer::Shutdown() {
    queue->Discard();
    DropTextCache();
    spriteCache.reset();
    for (auto& [size, font] : device->fonts)
        TTF_CloseFont(font);
    device->fonts.clear();
    if (device->shown) SDL_DestroyTexture(device->shown);
    if (device->renderer) SDL_DestroyRenderer(device->renderer);
    if (device->offscreen) SDL_FreeSurface(device->offscreen);
    if (device->windowRenderer) SDL_DestroyRenderer(device->windowRenderer);
    if (device->window) SDL_DestroyWindow(device->window);
    device->shown = nullptr;
    device->renderer = nullptr;
    device->offscreen = nullptr;
    device->windowRenderer = nullptr;
    device->window = nullptr;
    // Another renderer may have become the current one since; that one is left in place.
    if (current == this) current = nullptr;
}

// Besides returning the clip for a queued operation, this lands whatever SDL still has batched.
// Call it before adding to the queue, or the earlier SDL drawing would end up on top. The
// surface's pitch is in bytes, hence the division by 4 to get pixels per row.
SoftwareRaster::PixelRect Renderer::DirectClip() {
    SDL_RenderFlush(device->renderer);
    SDL_Surface* frame = device->offscreen;
    const SoftwareRaster::PixelRect whole{0, 0, frame->w, frame->h};
    return SoftwareRaster::MakeTarget(static_cast<uint32_t*>(frame->pixels), frame->w, frame->h,
                                      frame->pitch / 4, hasClip ? clipPixels : whole)
        .clip;
}

// The cache's copies are finished first, even when nothing is queued, because queued blits may
// read from them.
void Renderer::FlushDirect() {
    SDL_Surface* frame = device->offscreen;
    if (spriteCache) spriteCache->FinishCopies();
    if (!frame || queue->empty()) return;
    queue->Flush(static_cast<uint32_t*>(frame->pixels), frame->w, frame->h, frame->pitch / 4);
}

bool Renderer::DrawsDirectly() const {
    return device->offscreen != nullptr && directDrawing;
}

// The counterpart of DirectClip: SDL draw calls take their renderer from here, so that queued
// operations land beneath them. Together the two keep undrawn work on one side at a time.
Renderer::Device& Renderer::SdlDrawing() {
    FlushDirect();
    return *device;
}

// Afterwards the frame's memory holds everything drawn so far; nothing is shown yet.
void Renderer::Finish() {
    FlushDirect();
    SDL_RenderFlush(device->renderer);
}

// What was queued under the old setting is drawn before the path changes.
void Renderer::SetDirectDrawing(bool on) {
    FlushDirect();
    directDrawing = on;
}

// Needs a completed Init, which creates the sprite cache used here.
void Renderer::Clear(Color color) {
    // A frame begins with its clear: the sizes drawn in the last one decide which copies to keep.
    spriteCache->textures->NextFrame();
    const SDL_Color c = ToSdl(color);
    if (DrawsDirectly()) {
        // Clearing ignores the clip rectangle, as SDL's does.
        DirectClip();
        // DirectClip's result is not used: it was called to land SDL's pending drawing, and the
        // fill then takes the whole frame.
        queue->Fill(ToArgb(c), {0, 0, device->offscreen->w, device->offscreen->h});
        return;
    }
    SDL_SetRenderDrawColor(device->renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(SdlDrawing().renderer);
}

void Renderer::FillRect(const ScreenRect& rect, Color color) {
    const SDL_Color c = ToSdl(color);
    if (DrawsDirectly()) {
        // The pixels SDL's software renderer would fill: corner and size each cut to whole pixels,
        // at least one pixel wide and high.
        const int x = static_cast<int>(rect.x), y = static_cast<int>(rect.y);
        // Casting drops the fraction: x 3.7 and width 2.5 cover pixels 3 and 4, and width 0.4
        // still covers one. The test below uses the original sizes, so an empty or negative
        // rectangle draws nothing despite this minimum.
        const int w = std::max(static_cast<int>(rect.w), 1), h = std::max(static_cast<int>(rect.h), 1);
        if (rect.w <= 0 || rect.h <= 0) return;
        const SoftwareRaster::PixelRect clip = DirectClip();
        // Intersects with the clip; x1 and y1 are exclusive, so equal edges mean there is nothing
        // to fill.
        const SoftwareRaster::PixelRect area{std::max(x, clip.x0), std::max(y, clip.y0),
                                             std::min(x + w, clip.x1), std::min(y + h, clip.y1)};
        if (area.x0 < area.x1 && area.y0 < area.y1) queue->BlendFill(ToArgb(c), area);
        return;
    }
    SDL_SetRenderDrawColor(device->renderer, c.r, c.g, c.b, c.a);
    const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(SdlDrawing().renderer, &r);
}

// The top and bottom bars take the full width and the sides fit between them, so a translucent
// colour is not blended twice in the corners. For a 100 x 50 box with t = 2, each side bar starts
// 2 pixels down and is 46 high.
void Renderer::DrawRectOutline(const ScreenRect& rect, Color color, float t) {
    FillRect({rect.x, rect.y, rect.w, t}, color);
    FillRect({rect.x, rect.y + rect.h - t, rect.w, t}, color);
    FillRect({rect.x, rect.y + t, t, rect.h - 2 * t}, color);
    FillRect({rect.x + rect.w - t, rect.y + t, t, rect.h - 2 * t}, color);
}

// Fanning from one corner fills a convex outline correctly; a concave one can spill outside its
// edges. Fewer than three points draw nothing.
void Renderer::FillPolygon(const std::vector<Vec2>& points, Color color) {
    if (points.size() < 3) return;
    const SDL_Color c = ToSdl(color);
    if (DrawsDirectly()) {
        // A fan from the first corner, as SDL would triangulate it.
        const uint32_t argb = ToArgb(c);
        std::vector<SoftwareRaster::Vertex>& corners = buffers->rasterVertices;
        corners.clear();
        for (const Vec2& p : points)
            corners.push_back({p.x, p.y, argb});
        queue->Fan(corners.data(), static_cast<int>(corners.size()), DirectClip());
        return;
    }
    std::vector<SDL_Vertex>& vertices = buffers->sdlVertices;
    vertices.clear();
    for (const Vec2& p : points)
        vertices.push_back({{p.x, p.y}, c, {0, 0}});
    std::vector<int>& indices = buffers->indices;
    indices.clear();
    // Five corners give the triangles (0, 1, 2), (0, 2, 3) and (0, 3, 4).
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(SdlDrawing().renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void Renderer::FillCircle(Vec2 centre, float radius, Color color) {
    // More sides for larger circles, within limits: radius 10 gets 12, radius 50 gets 40 and
    // radius 100 gets 64.
    const int segments = std::clamp(static_cast<int>(radius * 0.8f), 12, 64);
    std::vector<Vec2>& points = buffers->points;
    points.clear();
    for (int i = 0; i < segments; ++i) {
        // The angle stops one step short of a full turn, since the polygon closes itself and a
        // repeated first point would add an empty triangle.
        const float a = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    FillPolygon(points, color);
}

// Picks the cheapest way to draw the sprite. In direct drawing, whole sprites of positive size are
// queued: turned ones from the full image, upright ones from a copy at the drawn size or else
// stretched. Partial sources, negative sizes and everything outside direct drawing go through an
// SDL texture.
void Renderer::DrawSprite(const Sprite& sprite, const SpriteDraw& how) {
    const ScreenRect& d = how.destination;
    if (how.tint.a <= 0 || d.w == 0 || d.h == 0 || !sprite.surface) return;
    // Done before the off-screen test, so a sprite outside the frame is touched as well.
    spriteCache->textures->Touch(sprite);
    // Off screen: a turned sprite reaches at most half its diagonal from its centre.
    const float reach = how.angle == 0 ? 0 : 0.5f * std::hypot(d.w, d.h);
    const float cx = d.x + d.w / 2, cy = d.y + d.h / 2;
    // Sizes may be negative here, hence the absolute values. A turned 30 x 40 sprite is given a
    // reach of 25 both ways, while an upright one keeps 15 and 20.
    const float halfW = std::max(std::abs(d.w) / 2, reach), halfH = std::max(std::abs(d.h) / 2, reach);
    if (cx + halfW < 0 || cy + halfH < 0 || cx - halfW > static_cast<float>(pixelWidth) ||
        cy - halfH > static_cast<float>(pixelHeight))
        return;
    // The source is given in fractions of the sprite. Copies at the drawn size are of the full
    // image, so a partial source cannot use them.
    const bool whole = how.source.x == 0 && how.source.y == 0 && how.source.w == 1 && how.source.h == 1;
    SDL_Texture* texture = nullptr;
    SDL_FRect dst{d.x, d.y, d.w, d.h};
    // Upright whole sprites are copied 1:1 from a copy made at their drawn size: scaling every
    // sprite every frame is what makes the software renderer slow.
    // Turned whole sprites are drawn straight into the frame too: through SDL they were turned by a
    // new surface every frame, on the main thread, with the frame's queue drawn first.
    if (whole && how.angle != 0 && d.w > 0 && d.h > 0 && DrawsDirectly()) {
        queue->BlitTurned(spriteCache->textures->Whole(sprite),
                          {cx, cy, d.w, d.h, static_cast<float>(how.angle)},
                          {ToArgb(ToSdl(how.tint)), how.additive, how.flipX}, DirectClip());
        return;
    }
    bool sized = whole && how.angle == 0 && d.w > 0 && d.h > 0;
    if (sized) {
        const int w = std::max(1, static_cast<int>(std::lround(d.w)));
        const int h = std::max(1, static_cast<int>(std::lround(d.h)));
        // Size and corner are rounded to whole pixels about the same centre, so a copy maps pixel
        // to pixel. With x 10.4 and width 20.6, the centre is 20.7, the width 21 and the left edge
        // 10.
        dst = {std::round(cx - static_cast<float>(w) / 2), std::round(cy - static_cast<float>(h) / 2),
               static_cast<float>(w), static_cast<float>(h)};
        const bool direct = DrawsDirectly();
        // A copy far larger than the frame (a spark blown up over the screen) would hold tens of
        // megabytes for the few pixels in view: such a sprite is drawn stretched.
        const bool huge = static_cast<int64_t>(w) * h > 2 * static_cast<int64_t>(pixelWidth) * pixelHeight;
        // In a 1280 x 720 frame, a 2000 x 1000 copy passes the limit of 1,843,200 pixels and is
        // not made. Only the SDL path asks for a mirrored copy; the queue mirrors while drawing,
        // through its style.
        const bool steady = spriteCache->textures->IsSteady(sprite, w, h, how.flipX && !direct) && !huge;
        if (direct) {
            const SoftwareRaster::BlitStyle style{ToArgb(ToSdl(how.tint)), how.additive, how.flipX};
            // Stays null when the size is not steady or the cache has no copy to give; the full
            // image is then stretched to the same rounded rectangle.
            const SoftwareRaster::Image* copy = steady ? spriteCache->SizedImage(sprite, w, h) : nullptr;
            if (copy)
                queue->Blit(copy, static_cast<int>(dst.x), static_cast<int>(dst.y), style, DirectClip());
            else
                queue->BlitScaled(spriteCache->textures->Whole(sprite), static_cast<int>(dst.x),
                                  static_cast<int>(dst.y), w, h, style, DirectClip());
            return;
        }
        // From here on the flag means that the texture itself is the copy at drawn size, not
        // merely that the sprite qualified for one.
        sized = steady;
        texture = steady ? spriteCache->textures->SizedTexture(sprite, w, h, how.flipX)
                         : spriteCache->textures->FullTexture(sprite);
    } else {
        texture = spriteCache->textures->FullTexture(sprite);
    }
    if (!texture) return;
    const SDL_Color c = ToSdl(how.tint);
    // Tint, alpha and blend mode are stored on the texture, which other draws share, so they are
    // set again each time.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_SetTextureBlendMode(texture, how.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    if (sized) {
        // A mirrored sprite needs no flip here, because SizedTexture was asked for a copy already
        // mirrored.
        SDL_RenderCopyF(SdlDrawing().renderer, texture, nullptr, &dst);
        return;
    }
    const float sw = static_cast<float>(sprite.width), sh = static_cast<float>(sprite.height);
    // Fractions become source pixels, at least one each way: on a 200-pixel-wide sprite, x 0.25
    // and w 0.5 select 100 pixels starting at 50.
    const SDL_Rect src{static_cast<int>(std::lround(how.source.x * sw)),
                       static_cast<int>(std::lround(how.source.y * sh)),
                       std::max(1, static_cast<int>(std::lround(how.source.w * sw))),
                       std::max(1, static_cast<int>(std::lround(how.source.h * sh)))};
    // The plain copy handles upright, unmirrored sprites. The other call turns about the
    // destination's centre, which is what SDL does when given a null centre.
    if (how.angle == 0 && !how.flipX)
        SDL_RenderCopyF(SdlDrawing().renderer, texture, &src, &dst);
    else
        SDL_RenderCopyExF(SdlDrawing().renderer, texture, &src, &dst, how.angle, nullptr,
                          how.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void Renderer::FillTriangles(const std::vector<ColoredVertex>& vertices, const std::vector<int>& indices) {
    if (vertices.empty() || indices.size() < 3) return;
    // Checked before either path is chosen, since the raster queue also requires every index to be
    // in range.
    const auto outside = [n = static_cast<int>(vertices.size())](int i) { return i < 0 || i >= n; };
    // SDL refuses the whole call for a bad index; so do we.
    if (std::any_of(indices.begin(), indices.end(), outside)) return;
    if (DrawsDirectly()) {
        std::vector<SoftwareRaster::Vertex>& out = buffers->rasterVertices;
        out.clear();
        for (const ColoredVertex& v : vertices)
            out.push_back({v.position.x, v.position.y, ToArgb(ToSdl(v.color))});
        queue->Triangles(out.data(), static_cast<int>(out.size()), indices.data(),
                         static_cast<int>(indices.size()), DirectClip());
        return;
    }
    std::vector<SDL_Vertex>& out = buffers->sdlVertices;
    out.clear();
    for (const ColoredVertex& v : vertices)
        out.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {0, 0}});
    SDL_RenderGeometry(SdlDrawing().renderer, nullptr, out.data(), static_cast<int>(out.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

// The clip is kept twice, in clipPixels for queued drawing and in SDL for its own. Queued
// operations carry the clip they were added with, so changing it needs no flush.
void Renderer::SetClip(const ScreenRect* rect) {
    hasClip = rect != nullptr;
    if (!rect) {
        SDL_RenderSetClipRect(device->renderer, nullptr);
        return;
    }
    clipRect = *rect;
    // Corner and size are rounded separately: x 10.5 and width 20.2 give columns 10 up to but not
    // including 31. A negative size becomes an empty clip.
    const SDL_Rect r{static_cast<int>(std::floor(rect->x)), static_cast<int>(std::floor(rect->y)),
                     std::max(0, static_cast<int>(std::ceil(rect->w))),
                     std::max(0, static_cast<int>(std::ceil(rect->h)))};
    clipPixels = {r.x, r.y, r.x + r.w, r.y + r.h};
    SDL_RenderSetClipRect(device->renderer, &r);
}

TTF_Font* Renderer::Device::Font(int pixelSize, bool bold) {
    // Clamped before the key is made, so all sizes beyond a limit share one font.
    pixelSize = std::clamp(pixelSize, 4, 400);
    // Size and weight share one number: 24 is 48 in regular and 49 in bold.
    const int key = pixelSize * 2 + (bold ? 1 : 0);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    const char* file = bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf";
    // The face is read once and every size opened from memory: opened from the file, each size read
    // its glyphs with a seek and a read apiece, on the frame that first showed a text at that size.
    std::optional<std::string>& bytes = fontFiles[bold ? 1 : 0];
    if (!bytes) bytes = Assets::ReadText(file);
    TTF_Font* font = nullptr;
    if (bytes && !bytes->empty()) {
        // SDL reads from these bytes without copying them, so they must outlive the fonts opened
        // from them. The 1 passed below makes SDL_ttf close the reader along with the font.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
        // Unhinted outlines: the face's hinting program ran for every new size and glyph on the frame
        // that first showed it (four times the cost of the glyph itself), and at these sizes it
        // changes no more than a stem's edge.
        if (font) TTF_SetFontHinting(font, TTF_HINTING_NONE);
    }
    if (!font)
        EngineLog::Error("Cannot open the font " + Assets::Path(file) + ": " +
                         (bytes ? std::string(TTF_GetError()) : std::string("the file cannot be read")));
    // A failed open is stored as null too, so the error is logged once for that size and weight
    // rather than on every text.
    fonts[key] = font;
    return font;
}

// Returns the cached rendering of a text, making it on first use, or null if it cannot be
// rendered. A wrapWidth of 0 means a single run without wrapping. Use the result promptly: a later
// call for another text may evict it.
Renderer::CachedText* Renderer::TextTexture(const std::string& text, int pixelSize, bool bold,
                                            int wrapWidth) {
    // Built in a kept buffer: looking up a cached text must not allocate.
    std::string& key = buffers->textKey;
    BuildTextKey(key, text, pixelSize, bold, wrapWidth);
    if (auto it = device->textCache.find(key); it != device->textCache.end()) {
        // Moves the entry to the front of the list without allocating, and its stored iterator
        // stays valid.
        device->textLru.splice(device->textLru.begin(), device->textLru, it->second.lru);
        return &it->second;
    }
    TTF_Font* font = device->Font(pixelSize, bold);
    if (!font) return nullptr;
    // Rendered in white and tinted when drawn, so one entry serves every colour and the key leaves
    // colour out.
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = wrapWidth > 0
                               ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, wrapWidth)
                               : TTF_RenderUTF8_Blended(font, text.c_str(), white);
    if (!surface) return nullptr;
    CachedText entry;
    entry.w = surface->w;
    entry.h = surface->h;
    // The pixels are kept for drawing into the software frame; SDL's texture is made only when SDL
    // draws the text (a window's renderer), so a text is not held twice.
    entry.surface = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!entry.surface) return nullptr;
    if (device->textCache.size() >= kTextCacheSize) {
        // The back of the list is the text unused for longest, because every hit moves its entry
        // to the front.
        auto old = device->textCache.find(device->textLru.back());
        if (old != device->textCache.end()) {
            // The frame may still be drawing from its pixels.
            FlushDirect();
            old->second.Free();
            device->textCache.erase(old);
        }
        device->textLru.pop_back();
    }
    device->textLru.push_front(key);
    // The position in the list is kept so that a later hit can move it without searching.
    entry.lru = device->textLru.begin();
    // The entry is copied into the map here, so the image and row pointers are set on the stored
    // one; set earlier, they would point into the local's own row storage.
    CachedText& kept = device->textCache.emplace(key, entry).first->second;
    if (const SDL_Surface* pixels = kept.surface) {
        kept.image = {static_cast<const uint32_t*>(pixels->pixels), pixels->w, pixels->h, pixels->pitch / 4};
        // One span for each pixel row; the image only points at them, so they live beside it in
        // the entry.
        kept.rows.resize(static_cast<size_t>(pixels->h));
        SoftwareRaster::FindRowSpans(kept.image, kept.rows.data());
        kept.image.rows = kept.rows.data();
    }
    return &kept;
}

// Flushes first, because queued text still reads from the pixels about to be freed.
void Renderer::DropTextCache() {
    FlushDirect();
    for (auto& [key, entry] : device->textCache)
        entry.Free();
    device->textCache.clear();
    device->textLru.clear();
}

// Measures by rendering through the cache, so drawing the text afterwards with the same size,
// weight and wrap reuses it. Empty or unrenderable text measures zero.
Vec2 Renderer::MeasureText(const std::string& text, int pixelSize, bool bold, float wrapWidth) {
    if (text.empty()) return {0, 0};
    CachedText* t = TextTexture(text, pixelSize, bold, wrapWidth > 0 ? static_cast<int>(wrapWidth) : 0);
    return t ? Vec2{static_cast<float>(t->w), static_cast<float>(t->h)} : Vec2{0, 0};
}

void Renderer::DrawText(const std::string& text, const TextStyle& style, const ScreenRect& box) {
    if (text.empty() || style.color.a <= 0) return;
    // A box one pixel wide or less gives no usable wrap width, so the text stays unwrapped.
    const int wrap = style.wrap && box.w > 1 ? static_cast<int>(box.w) : 0;
    CachedText* t = TextTexture(text, style.pixelSize, style.bold, wrap);
    if (!t) return;
    float x = box.x, y = box.y;
    const float w = static_cast<float>(t->w), h = static_cast<float>(t->h);
    // Text larger than its box overflows evenly when centred: 140 pixels in a box of 100 starts 20
    // to the left of it.
    if (style.align == TextAlign::Center) x += (box.w - w) / 2;
    if (style.align == TextAlign::Right) x += box.w - w;
    if (style.verticalAlign == TextVerticalAlign::Middle) y += (box.h - h) / 2;
    if (style.verticalAlign == TextVerticalAlign::Bottom) y += box.h - h;
    DrawCachedText(*t, x, y, style.color);
}

// The queued blit points at this entry's image, so the entry must stay until the queue is flushed;
// eviction and DropTextCache both flush before freeing.
void Renderer::DrawCachedText(CachedText& t, float x, float y, Color color) {
    const SDL_Color c = ToSdl(color);
    if (DrawsDirectly() && t.image.pixels) {
        // SDL copies a texture at a float corner to the pixel it rounds to, as this does.
        queue->Blit(&t.image, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), {ToArgb(c)},
                    DirectClip());
        return;
    }
    // Made on the first SDL draw and then kept with the entry for later ones.
    if (!t.texture) t.texture = SDL_CreateTextureFromSurface(device->renderer, t.surface);
    if (!t.texture) return;
    SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t.texture, c.a);
    const SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(t.w), static_cast<float>(t.h)};
    SDL_RenderCopyF(SdlDrawing().renderer, t.texture, nullptr, &dst);
}

// Returns the frame as 0xAARRGGBB values, row by row from the top with no padding, or an empty
// vector if reading fails. Taking the renderer from SdlDrawing lands queued drawing first.
std::vector<uint32_t> Renderer::ReadPixels() {
    std::vector<uint32_t> pixels(static_cast<size_t>(pixelWidth) * static_cast<size_t>(pixelHeight));
    if (pixels.empty() || SDL_RenderReadPixels(SdlDrawing().renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                               pixels.data(), pixelWidth * 4) != 0)
        pixels.clear();
    return pixels;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    // The file is written only if the pixels were read; the surface is freed either way.
    bool ok = SDL_RenderReadPixels(SdlDrawing().renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                   shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) EngineLog::Error("Cannot write the screenshot " + path + ": " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

// The queue and SDL's batch must both have landed before the frame's memory is uploaded, which the
// first call sees to. Without a window it stops there, leaving the finished frame in memory.
void Renderer::Present() {
    SDL_RenderPresent(SdlDrawing().renderer);
    if (!device->windowRenderer) return;
    SDL_Surface* frame = device->offscreen;
    SDL_UpdateTexture(device->shown, nullptr, frame->pixels, frame->pitch);
    // Null rectangles copy the whole frame over the whole output.
    SDL_RenderCopy(device->windowRenderer, device->shown, nullptr, nullptr);
    SDL_RenderPresent(device->windowRenderer);
}
