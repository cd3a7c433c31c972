#pragma once
// Engine-internal: the pictures of live Texture2D objects, by sprite name, for the sprite cache.
#include <SDL.h>
#include <string>
#include <string_view>

namespace RuntimeImages {
// Sprite names of run-time textures start with this, which no file in assets/sprites can.
inline constexpr std::string_view PREFIX = "@texture/";
inline bool IsRuntimeName(std::string_view name) {
    return name.starts_with(PREFIX);
}
// Takes ownership of the 32-bit ARGB surface.
void Put(const std::string& name, SDL_Surface* surface);
// Drops the picture and whatever the current renderer made from it.
void Remove(const std::string& name);
// The picture, still owned here; null when there is none under that name.
const SDL_Surface* Find(const std::string& name);
} // namespace RuntimeImages
