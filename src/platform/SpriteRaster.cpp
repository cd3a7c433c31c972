/*
 * Finds a sprite's file by name, decodes it and returns it in one common pixel format, or returns
 * an error text with no surface. SVGs are drawn at their own size times the density, while bitmaps
 * keep the pixels they have. The helpers read an SVG's own size out of its text before it is
 * rendered.
 */
#include "platform/SpriteRaster.h"

#include "platform/Assets.h"
#include "platform/RendererInternal.h"

#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {
// The leading space keeps "width" from matching inside "stroke-width". The 3 skips that space, the
// equals sign and the quote, and parsing stops at the first character that is no number, so "64px"
// gives 64. A missing attribute gives 0.
float Attribute(const std::string& tag, const std::string& name) {
    const size_t at = tag.find(" " + name + "=\"");
    if (at == std::string::npos) return 0;
    return std::strtof(tag.c_str() + at + name.size() + 3, nullptr);
}

// The SVG's own width and height from its root element (the viewBox when they are missing).
bool NativeSvgSize(const std::string& text, int& w, int& h) {
    const size_t start = text.find("<svg");
    if (start == std::string::npos) return false;
    const std::string tag = text.substr(start, text.find('>', start) - start);
    float fw = Attribute(tag, "width"), fh = Attribute(tag, "height");
    // One missing side is enough to take both from the viewBox: "0 0 24 32" gives 24 by 32, its
    // first two numbers being the origin.
    if (fw <= 0 || fh <= 0) {
        const size_t vb = tag.find("viewBox=\"");
        if (vb == std::string::npos) return false;
        float x = 0, y = 0;
        if (std::sscanf(tag.c_str() + vb + 9, "%f %f %f %f", &x, &y, &fw, &fh) != 4) return false;
    }
    w = static_cast<int>(std::lround(fw));
    h = static_cast<int>(std::lround(fh));
    // Checked after rounding, so a size such as 0.4 counts as none.
    return w > 0 && h > 0;
}

// IMG_GetError is per thread in SDL, so it is read right here.
std::string Failure(const std::filesystem::path& file, const char* why) {
    return "Cannot read the sprite " + file.string() + ": " + why;
}
} // namespace

SpriteRaster RasteriseSprite(const std::string& name, float density) {
    namespace fs = std::filesystem;
    const fs::path folder = Assets::Path("sprites");
    SpriteRaster out;
    // The order is the precedence: an SVG hides a PNG of the same name, and a file that exists but
    // cannot be read ends the search with an error.
    for (const char* ext : {".svg", ".png", ".jpg", ".jpeg"}) {
        const fs::path file = folder / (name + ext);
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        SDL_Surface* surface = nullptr;
        int nativeW = 0, nativeH = 0;
        if (std::string(ext) == ".svg") {
            const auto text = Assets::ReadText("sprites/" + name + ext);
            if (!text || !NativeSvgSize(*text, nativeW, nativeH)) {
                out.error = Failure(file, "no width, height or viewBox on its <svg> element");
                return out;
            }
            // The stream reads straight from the text without copying it, so the text has to
            // outlive it.
            SDL_RWops* rw = SDL_RWFromConstMem(text->data(), static_cast<int>(text->size()));
            // A native width of 33 at density 1.5 is 49.5 and becomes 50 pixels; a tiny sprite
            // still gets one pixel a side.
            surface = IMG_LoadSizedSVG_RW(rw, std::max(1, static_cast<int>(std::lround(nativeW * density))),
                                          std::max(1, static_cast<int>(std::lround(nativeH * density))));
            SDL_RWclose(rw);
        } else {
            surface = IMG_Load(file.string().c_str());
            if (surface) {
                nativeW = surface->w;
                nativeH = surface->h;
            }
        }
        if (!surface) {
            out.error = Failure(file, IMG_GetError());
            return out;
        }
        // One pixel format for every sprite, so that sized copies are a plain smooth stretch.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!argb) {
            out.error = Failure(file, SDL_GetError());
            return out;
        }
        // Copies from this surface then carry their alpha over unchanged instead of being blended
        // with the target.
        SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
        // The new surface belongs to whoever receives the raster. The pixel size and the native
        // size differ for an SVG when the density is not 1.
        out.sprite = {new SpriteSurface(argb), argb->w, argb->h, static_cast<float>(nativeW),
                      static_cast<float>(nativeH)};
        return out;
    }
    out.error = "The sprite \"" + name + "\" was not found in " + folder.string();
    return out;
}
