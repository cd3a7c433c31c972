#pragma once
#include "platform/SoftwareRaster.h"

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

// A picture ready to draw: its raster and its size in pixels as drawn at the current density.
struct Sprite {
    SDL_Surface* surface = nullptr;          // the full raster, kept to make sized copies from
    int width = 0, height = 0;               // rasterised pixels
    float nativeWidth = 0, nativeHeight = 0; // pixels at density 1 (the SVG's own size)
};

// Sprites by name from assets/sprites (<name>.svg, .png or .jpg), loaded once. SVGs are rasterised
// at the density the window needs, so they stay crisp instead of being stretched. Textures are made
// on first draw, at the pixel size each sprite is drawn at, so that drawing is a plain copy.
class SpriteCache {
  public:
    explicit SpriteCache(SDL_Renderer* renderer) : renderer(renderer) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // Null (with one error in the log) when the sprite is missing or unreadable.
    const Sprite* Get(const std::string& name);
    // Rasterises every sprite in the folder now (on several threads), so the first frames do not
    // stall; returns the count.
    int Preload();
    // Raster pixels per native pixel; changing it drops what was rasterised.
    void SetDensity(float value);
    float density() const { return pixelDensity; }
    void Clear();

    // The whole raster as a texture (for turned or partial draws).
    SDL_Texture* FullTexture(const Sprite& sprite);
    // The sprite smoothly scaled once to w x h pixels (mirrored if asked), kept for later frames.
    SDL_Texture* SizedTexture(const Sprite& sprite, int w, int h, bool flipX);
    // The unmirrored scaled copy as 0xAARRGGBB pixels with its row spans, for drawing straight into a
    // software frame; null when it cannot be made. It stays until the copy is let go (see SetBeforeRelease).
    const SoftwareRaster::Image* SizedImage(const Sprite& sprite, int w, int h);
    size_t sizedCount() const { return sized.size(); }
    // Called before any scaled copy's pixels are freed.
    void SetBeforeRelease(std::function<void()> call) { beforeRelease = std::move(call); }

  private:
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
    };
    SizedEntry* Sized(const Sprite& sprite, int w, int h, bool flipX);
    void DropTextures();

    SDL_Renderer* renderer;
    float pixelDensity = 1.0f;
    std::unordered_map<std::string, Sprite> sprites;
    std::unordered_map<const Sprite*, SDL_Texture*> full;
    std::unordered_map<SizedKey, SizedEntry, SizedKeyHash> sized;
    std::list<SizedKey> sizedLru;
    std::function<void()> beforeRelease;
};
