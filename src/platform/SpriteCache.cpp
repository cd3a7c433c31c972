#include "platform/SpriteCache.h"

#include "platform/Assets.h"
#include "platform/EngineLog.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {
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
    if (fw <= 0 || fh <= 0) {
        const size_t vb = tag.find("viewBox=\"");
        if (vb == std::string::npos) return false;
        float x = 0, y = 0;
        if (std::sscanf(tag.c_str() + vb + 9, "%f %f %f %f", &x, &y, &fw, &fh) != 4) return false;
    }
    w = static_cast<int>(std::lround(fw));
    h = static_cast<int>(std::lround(fh));
    return w > 0 && h > 0;
}
} // namespace

SpriteCache::~SpriteCache() {
    Clear();
}

void SpriteCache::Clear() {
    for (auto& [name, s] : sprites)
        if (s.texture) SDL_DestroyTexture(s.texture);
    sprites.clear();
}

void SpriteCache::SetDensity(float value) {
    value = std::clamp(value, 0.25f, 8.0f);
    if (std::abs(value - pixelDensity) < 1e-3f) return;
    pixelDensity = value;
    Clear();
}

bool SpriteCache::Load(const std::string& name, Sprite& out) const {
    namespace fs = std::filesystem;
    const fs::path folder = Assets::Path("sprites");
    for (const char* ext : {".svg", ".png", ".jpg", ".jpeg"}) {
        const fs::path file = folder / (name + ext);
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        SDL_Surface* surface = nullptr;
        int nativeW = 0, nativeH = 0;
        if (std::string(ext) == ".svg") {
            const auto text = Assets::ReadText("sprites/" + name + ext);
            if (text && NativeSvgSize(*text, nativeW, nativeH)) {
                SDL_RWops* rw = SDL_RWFromConstMem(text->data(), static_cast<int>(text->size()));
                surface = IMG_LoadSizedSVG_RW(
                    rw, std::max(1, static_cast<int>(std::lround(nativeW * pixelDensity))),
                    std::max(1, static_cast<int>(std::lround(nativeH * pixelDensity))));
                SDL_RWclose(rw);
            } else {
                IMG_SetError("no width, height or viewBox on its <svg> element");
            }
        } else {
            surface = IMG_Load(file.string().c_str());
            if (surface) {
                nativeW = surface->w;
                nativeH = surface->h;
            }
        }
        if (!surface) {
            EngineLog::Error("Cannot read the sprite " + file.string() + ": " + IMG_GetError());
            return false;
        }
        out.texture = SDL_CreateTextureFromSurface(renderer, surface);
        out.width = surface->w;
        out.height = surface->h;
        out.nativeWidth = static_cast<float>(nativeW);
        out.nativeHeight = static_cast<float>(nativeH);
        SDL_FreeSurface(surface);
        if (!out.texture) {
            EngineLog::Error("Cannot make a texture of the sprite " + name + ": " + SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
        return true;
    }
    EngineLog::Error("The sprite \"" + name + "\" was not found in " + folder.string());
    return false;
}

const Sprite* SpriteCache::Get(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = sprites.find(name);
    if (it == sprites.end()) {
        Sprite s;
        // A failed load is remembered too, so a missing sprite is reported once, not every frame.
        if (!Load(name, s)) s = Sprite{};
        it = sprites.emplace(name, s).first;
    }
    return it->second.texture ? &it->second : nullptr;
}

int SpriteCache::Preload() {
    namespace fs = std::filesystem;
    int count = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Assets::Path("sprites"), ec)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".svg" && ext != ".png" && ext != ".jpg" && ext != ".jpeg") continue;
        if (Get(entry.path().stem().string())) ++count;
    }
    return count;
}
