#pragma once
#include "platform/SpriteCache.h"

#include <string>

// One sprite read from assets/sprites into a 32-bit ARGB surface; safe to call from any thread.
struct SpriteRaster {
    Sprite sprite;     // no surface when it failed
    std::string error; // what to log, on the main thread
};
SpriteRaster RasteriseSprite(const std::string& name, float density);
