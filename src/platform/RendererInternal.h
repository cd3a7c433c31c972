#pragma once
// Engine-internal: the drawing code's view of SDL behind Renderer and SpriteCache. Game code
// includes Renderer.h.
#include "platform/BackgroundJobs.h"
#include "platform/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cstdio>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SpriteSurface {
    // The clear borders of each row are found here, on the thread that made the pixels, for
    // drawing the whole raster stretched.
    explicit SpriteSurface(SDL_Surface* pixels) : sdl(pixels) {
        const SoftwareRaster::Image image{static_cast<const uint32_t*>(pixels->pixels), pixels->w, pixels->h,
                                          pixels->pitch / 4};
        rows.resize(static_cast<size_t>(pixels->h));
        SoftwareRaster::FindRowSpans(image, rows.data());
    }
    ~SpriteSurface() { SDL_FreeSurface(sdl); }
    SpriteSurface(const SpriteSurface&) = delete;
    SpriteSurface& operator=(const SpriteSurface&) = delete;

    SDL_Surface* sdl; // 32-bit ARGB
    std::vector<SoftwareRaster::RowSpan> rows;
};

struct SpriteCache::Textures {
    explicit Textures(SDL_Renderer* renderer) : renderer(renderer) {}
    Textures(const Textures&) = delete;
    Textures& operator=(const Textures&) = delete;

    struct SizedKey {
        const Sprite* sprite;
        int w, h;
        bool flip;
        bool operator==(const SizedKey&) const = default;
    };
    struct SizedKeyHash {
        size_t operator()(const SizedKey& k) const;
    };
    struct SizedEntry {
        SDL_Surface* surface = nullptr;
        SDL_Texture* texture = nullptr; // made from the surface on first use
        std::list<SizedKey>::iterator lru;
        std::vector<SoftwareRaster::RowSpan> rows; // found on first direct draw
        SoftwareRaster::Image image;               // the surface's pixels with those rows, once found
        bool made = true;                          // false while the copy is being made in the background
        const Sprite* sprite = nullptr;
        bool flip = false;
        int64_t lastDrawn = 0; // the frame (of `frames`) that last asked for it
    };

    // The whole raster as a texture (for turned or partial draws).
    SDL_Texture* FullTexture(const Sprite& sprite);
    // The sprite smoothly scaled once to w x h pixels (mirrored if asked), kept for later frames.
    SDL_Texture* SizedTexture(const Sprite& sprite, int w, int h, bool flipX);
    // With `later`, the copy's pixels are only made by MakePending, for every copy asked for since, on
    // the worker threads: a scene's first frame asks for dozens. With copies made in the background
    // too, a new copy is queued there instead and is not `made` until a later frame finds it done.
    SizedEntry* Sized(const Sprite& sprite, int w, int h, bool flipX, bool later = false);
    void MakePending();
    // Makes sure no background thread works on the copy any more and that its pixels are there when
    // this returns (or when MakePending has run, for a copy asked for `later`).
    void Settle(SizedEntry& entry, bool later);
    // Has the copy made by MakePending.
    void MakeLater(SizedEntry& entry);
    // Lets go of every copy `unwanted` picks (the queued drawing lands first); true when one went.
    bool DropCopies(const std::function<bool(const SizedEntry&)>& unwanted);
    // Marks the copies the background has finished as made.
    void TakeFinishedCopies();
    // Frees the copy's pixels and texture (settled first).
    void Free(SizedEntry& entry);
    // Whether a scaled copy at this size is worth making: it exists already, or the sprite was drawn at
    // this size in this frame or the one before, or not at all in the one before (it has just come
    // into view). A sprite drawn last frame at other sizes only (a growing blast) is drawn stretched
    // from its whole raster instead, so that no frame makes a copy it will never use again.
    bool IsSteady(const Sprite& sprite, int w, int h, bool flipX);
    // The whole raster as 0xAARRGGBB pixels with its row spans, for stretched drawing.
    const SoftwareRaster::Image* Whole(const Sprite& sprite);
    // Forgets which sizes were drawn in the frame before last.
    void NextFrame();
    // The sprite is being drawn in this frame.
    void Touch(const Sprite& sprite) { lastDrawn[&sprite] = frames; }
    // Frees every texture and scaled copy (the sprites' own rasters stay).
    void Drop();
    // The frame's SDL renderer was made again (the window changed size): textures of the old one go.
    void Rebind(SDL_Renderer* to) {
        Drop();
        renderer = to;
    }

    SDL_Renderer* renderer;
    std::unordered_map<const Sprite*, SDL_Texture*> full;
    std::unordered_map<SizedKey, SizedEntry, SizedKeyHash> sized;
    std::list<SizedKey> sizedLru;
    size_t sizedBytes = 0; // pixels held by the scaled copies
    int64_t frames = 0;    // frames begun
    std::unordered_map<const Sprite*, int64_t> lastDrawn;
    std::unordered_set<SizedKey, SizedKeyHash> drawnNow, drawnBefore;
    std::unordered_set<const Sprite*> spritesNow, spritesBefore;
    struct WholeEntry {
        SoftwareRaster::Image image; // rows from the sprite's surface
    };
    std::unordered_map<const Sprite*, WholeEntry> whole;
    std::function<void()> beforeRelease;
    std::vector<SizedEntry*> pending;
    // Where new copies are made when the frame does not wait for them (the game's own frame loop);
    // threads are started the first time it is asked for.
    bool copiesInBackground = false;
    std::unique_ptr<BackgroundJobs> copier;
};

// A text's key in the caches by size, face and wrapping width, built in a kept buffer so that a
// lookup does not allocate.
inline void BuildTextKey(std::string& key, const std::string& text, int pixelSize, bool bold, int wrapWidth) {
    key.clear();
    char prefix[32];
    const int n = std::snprintf(prefix, sizeof prefix, "%d%c%d|", pixelSize, bold ? 'b' : 'r', wrapWidth);
    key.append(prefix, static_cast<size_t>(std::max(0, n)));
    key.append(text);
}

struct Renderer::CachedText {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::list<std::string>::iterator lru;
    // The white text's pixels, for drawing it straight into the software frame (tinted there).
    SDL_Surface* surface = nullptr;
    SoftwareRaster::Image image;
    std::vector<SoftwareRaster::RowSpan> rows;
    void Free() {
        if (texture) SDL_DestroyTexture(texture);
        if (surface) SDL_FreeSurface(surface);
        texture = nullptr;
        surface = nullptr;
    }
};

struct Renderer::Device {
    Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // The font at that size, opened on first use; null (with one error in the log) when it cannot be.
    TTF_Font* Font(int pixelSize, bool bold);

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Every frame is drawn into this, in a window too: there it is then uploaded to `shown` and
    // presented by the window's own renderer, so that a window draws with the same fast code and
    // the same pixels as an offscreen run.
    SDL_Surface* offscreen = nullptr;
    SDL_Renderer* windowRenderer = nullptr;
    SDL_Texture* shown = nullptr;
    std::unordered_map<int, TTF_Font*> fonts;
    std::optional<std::string> fontFiles[2]; // regular and bold, read on first use; the fonts read from them
    std::unordered_map<std::string, CachedText> textCache;
    std::unordered_map<std::string, float> textWidths; // by size, face and text
    std::string widthKey;                              // built here, so that a lookup does not allocate
    std::list<std::string> textLru;
};
