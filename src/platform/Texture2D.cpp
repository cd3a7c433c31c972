/*
 * Turns PNG or JPEG bytes into a 32-bit surface and registers it in a shared table, where it is
 * found by name like any other sprite. The table owns the surfaces; a texture holds only the name
 * of its entry and removes that entry when it is destroyed or loads another image. Each successful
 * load registers under a fresh name.
 */
#include "platform/Texture2D.h"

#include "platform/Renderer.h"
#include "platform/RuntimeImagesInternal.h"

#include <SDL_image.h>
#include <memory>
#include <unordered_map>

namespace {
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

std::unordered_map<std::string, SurfacePtr>& Images() {
    static std::unordered_map<std::string, SurfacePtr> images;
    return images;
}

// Ids start at 1 and are not reused while the program runs, so two textures cannot share a name.
uint64_t NextId() {
    static uint64_t next = 0;
    return ++next;
}

void Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
}
} // namespace

void RuntimeImages::Put(const std::string& name, SDL_Surface* surface) {
    // Takes ownership of the surface; one already stored under this name is freed.
    Images()[name] = SurfacePtr(surface);
}

void RuntimeImages::Remove(const std::string& name) {
    // The renderer is told before the surface is freed; without a current renderer the entry is
    // still erased.
    if (Renderer* renderer = Renderer::Current()) renderer->sprites().Forget(name);
    Images().erase(name);
}

// The pointer is borrowed and lasts only until the name is removed or replaced.
const SDL_Surface* RuntimeImages::Find(const std::string& name) {
    auto it = Images().find(name);
    return it == Images().end() ? nullptr : it->second.get();
}

Texture2D::Texture2D(int width, int height) : pixelWidth(width), pixelHeight(height), id(NextId()) {}

Texture2D::~Texture2D() {
    Release();
}

void Texture2D::Release() {
    if (!name.empty()) RuntimeImages::Remove(name);
    name.clear();
}

bool Texture2D::LoadImage(std::string_view fileBytes, std::string* error) {
    if (fileBytes.empty()) {
        Fail(error, "no image data");
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size()));
    if (!rw) {
        Fail(error, SDL_GetError());
        return false;
    }
    // Only the two formats a server sends; the other loaders would guess at arbitrary bytes.
    if (!IMG_isPNG(rw) && !IMG_isJPG(rw)) {
        // The loader below closes the stream itself (its argument 1), even on failure; this early
        // exit has to do so by hand.
        SDL_RWclose(rw);
        Fail(error, "the data is not a PNG or JPEG image");
        return false;
    }
    SurfacePtr decoded(IMG_Load_RW(rw, 1));
    if (!decoded) {
        Fail(error, IMG_GetError());
        return false;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        Fail(error, SDL_GetError());
        return false;
    }
    SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
    // Comes after every step that can fail, so a failed load keeps the old picture, and before the
    // new name is set, since it removes the entry by the current name.
    Release();
    ++generation;
    // The second successful load of texture 3 ends in "3.2".
    name = std::string(RuntimeImages::PREFIX) + std::to_string(id) + "." + std::to_string(generation);
    pixelWidth = argb->w;
    pixelHeight = argb->h;
    RuntimeImages::Put(name, argb);
    return true;
}
