#pragma once
#include "platform/SoftwareRaster.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The full raster of a sprite, kept to make sized copies from; only the drawing code looks inside
// (RendererInternal.h).
struct SpriteSurface;
struct SpriteRaster;
class SpritePrefetcher;

// A picture ready to draw: its raster and its size in pixels as drawn at the current density.
struct Sprite {
    SpriteSurface* surface = nullptr;        // owned by the cache that loaded it
    int width = 0, height = 0;               // rasterised pixels
    float nativeWidth = 0, nativeHeight = 0; // pixels at density 1 (the SVG's own size)
};

// Sprites by name from assets/sprites (<name>.svg, .png or .jpg), loaded once. SVGs are rasterised
// at the density the window needs, so they stay crisp instead of being stretched. Textures are made
// on first draw, at the pixel size each sprite is drawn at, so that drawing is a plain copy.
class SpriteCache {
  public:
    // The textures and scaled copies made for the renderer (RendererInternal.h).
    struct Textures;
    explicit SpriteCache(std::unique_ptr<Textures> textures);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // Null (with one error in the log) when the sprite is missing or unreadable. Names of run-time
    // textures (Texture2D::spriteName) give their pictures.
    const Sprite* Get(const std::string& name);
    // Lets go of the sprite and every copy made from it (a run-time texture that changed or went).
    void Forget(const std::string& name);
    // Rasterises every sprite in the folder now (on several threads), so the first frames do not
    // stall; returns the count.
    int Preload();
    // Rasterises the named sprites that are not here yet now, on several threads (a scene about to
    // be drawn for the first time).
    void Ensure(const std::vector<std::string>& names);
    // Starts rasterising the named sprites in the background (a scene that may come next); Get and
    // Ensure take what is finished, and so does Collect, once a frame.
    void Prefetch(const std::vector<std::string>& names);
    void Collect();
    // Lets go of the sprites (and their copies) that are neither named in `wanted` nor drawn since
    // frame `since` (of FramesDrawn): the pictures of scenes left behind.
    void KeepFor(const std::vector<std::string>& wanted, int64_t since);
    int64_t FramesDrawn() const;
    // Bytes of the sprites' full rasters now held.
    size_t RasterBytes() const;
    // Raster pixels per native pixel; changing it drops what was rasterised.
    void SetDensity(float value);
    float density() const { return pixelDensity; }
    void Clear();

    // The unmirrored scaled copy as 0xAARRGGBB pixels with its row spans, for drawing straight into a
    // software frame; null when it cannot be made, or while it is made in the background. It stays
    // until the copy is let go (see SetBeforeRelease).
    const SoftwareRaster::Image* SizedImage(const Sprite& sprite, int w, int h);
    // Whether new copies are made on background threads while frames go on drawing the sprite
    // stretched from its whole raster (the game's frame loop), or before the frame that asks for them
    // lands (the default, and a frame that is saved as a picture: every pixel as it will stay).
    void SetCopiesInBackground(bool on);
    // Waits for the copies being made in the background; the next draws use them.
    void WaitForCopies();
    // Lets go of the scaled copies not drawn in the last `idleFrames` frames: the sizes a sprite had
    // in a scene left behind or in a camera move that is over. They are made again when asked for.
    void DropIdleCopies(int64_t idleFrames);
    // Makes the pixels of the copies SizedImage handed out since the last call, on several threads;
    // the renderer calls it before its queued drawing lands.
    void FinishCopies();
    size_t sizedCount() const;
    // Called before any scaled copy's pixels are freed.
    void SetBeforeRelease(std::function<void()> call);

  private:
    friend class Renderer;
    void RasteriseNow(std::vector<std::string> names);
    void Keep(const std::string& name, const SpriteRaster& raster);

    float pixelDensity = 1.0f;
    std::unique_ptr<SpritePrefetcher> prefetcher;
    std::unordered_map<std::string, Sprite> sprites;
    std::unique_ptr<Textures> textures;
};
