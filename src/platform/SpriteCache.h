#pragma once
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

// A picture ready to draw: its texture and its size in pixels as drawn at the current density.
struct Sprite {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;               // rasterised pixels
    float nativeWidth = 0, nativeHeight = 0; // pixels at density 1 (the SVG's own size)
};

// Sprites by name from assets/sprites (<name>.svg, .png or .jpg), loaded once. SVGs are rasterised
// at the density the window needs, so they stay crisp instead of being stretched.
class SpriteCache {
  public:
    explicit SpriteCache(SDL_Renderer* renderer) : renderer(renderer) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // Null (with one error in the log) when the sprite is missing or unreadable.
    const Sprite* Get(const std::string& name);
    // Loads every sprite in the folder now, so the first frames do not stall; returns the count.
    int Preload();
    // Raster pixels per native pixel; changing it drops what was rasterised.
    void SetDensity(float value);
    float density() const { return pixelDensity; }
    void Clear();

  private:
    bool Load(const std::string& name, Sprite& out) const;
    SDL_Renderer* renderer;
    float pixelDensity = 1.0f;
    std::unordered_map<std::string, Sprite> sprites;
};
