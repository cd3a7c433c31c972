/*
 * Loads sprites as whole rasters and keeps scaled copies of them for drawing. Get and Ensure take
 * a raster from the prefetcher or have it rasterised, and Keep takes ownership; Textures then
 * derives renderer textures, images and sized copies, keyed by the Sprite's address. A copy's
 * pixels are made at once, with the pending batch before the drawing lands, or on background
 * threads. Code that frees pixels must first call beforeRelease, since queued drawing may still
 * read them, and derived data goes before its sprite.
 */
#include "platform/SpriteCache.h"

#include "platform/Assets.h"
#include "platform/EngineLog.h"
#include "platform/RendererInternal.h"
#include "platform/RuntimeImagesInternal.h"
#include "platform/SpritePrefetcher.h"
#include "platform/SpriteRaster.h"
#include "platform/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>
#include <unordered_set>
#include <vector>

namespace {
// Sprites drawn at changing sizes (tweens) would otherwise pile up copies.
constexpr size_t kSizedLimit = 1024;
// And at most this many bytes of them, the least recently drawn going first: full-screen layers are
// 3.5 MiB each at 1280x720. Copies drawn in the frame being drawn are kept even over the budget.
constexpr size_t kSizedBytes = 40u << 20;

size_t BytesOf(const SDL_Surface* s) {
    return static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h);
}

// A scaled copy's surface over pixels of its own that are not cleared first: every pixel is written
// when the copy is made, and the first touch of fresh memory then happens on the thread making it.
SDL_Surface* NewCopySurface(int w, int h, Uint32 format) {
    void* pixels = std::malloc(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    if (!pixels) return nullptr;
    // SDL marks a surface over foreign pixels as SDL_PREALLOC and leaves them to the caller, so
    // FreeCopySurface has to free them.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, format);
    if (!s) std::free(pixels);
    return s;
}

void FreeCopySurface(SDL_Surface* s) {
    if (!s) return;
    // Read before the surface goes, as SDL_FreeSurface frees the struct that holds the pointer.
    void* pixels = (s->flags & SDL_PREALLOC) ? s->pixels : nullptr;
    SDL_FreeSurface(s);
    std::free(pixels);
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface, SDL_ScaleMode mode) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, mode);
    return texture;
}

void MirrorRows(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        std::reverse(row, row + s->w);
    }
}
} // namespace

size_t SpriteCache::Textures::SizedKeyHash::operator()(const SizedKey& k) const {
    return std::hash<const void*>()(k.sprite) ^ (static_cast<size_t>(k.w) * 73856093u) ^
           (static_cast<size_t>(k.h) * 19349663u) ^ (k.flip ? 0x9e3779b9u : 0u);
}

SpriteCache::SpriteCache(std::unique_ptr<Textures> made)
    : prefetcher(std::make_unique<SpritePrefetcher>()), textures(std::move(made)) {}

SpriteCache::~SpriteCache() {
    prefetcher.reset();
    Clear();
}

size_t SpriteCache::sizedCount() const {
    return textures->sized.size();
}

void SpriteCache::SetBeforeRelease(std::function<void()> call) {
    textures->beforeRelease = std::move(call);
}

// Background jobs write into the entries freed below, so they are cancelled first. The callback
// then runs while the pixels still exist, and one call covers all of them.
void SpriteCache::Textures::Drop() {
    if (copier) copier->CancelAll();
    if (beforeRelease && (!sized.empty() || !whole.empty())) beforeRelease();
    pending.clear();
    whole.clear();
    lastDrawn.clear();
    drawnNow.clear();
    drawnBefore.clear();
    spritesNow.clear();
    spritesBefore.clear();
    for (auto& [sprite, texture] : full)
        SDL_DestroyTexture(texture);
    full.clear();
    for (auto& [key, entry] : sized) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        FreeCopySurface(entry.surface);
    }
    sized.clear();
    sizedBytes = 0;
    sizedLru.clear();
}

// Textures and copies depend on the sprites, so they are dropped before the surfaces are deleted.
// Sprite pointers handed out by Get are invalid afterwards.
void SpriteCache::Clear() {
    if (prefetcher) prefetcher->Drop();
    textures->Drop();
    for (auto& [name, s] : sprites)
        delete s.surface;
    sprites.clear();
}

// Files are rasterised for one density, so a real change empties the cache. Asking for 10 sets 8,
// and going from 1 to 1.0005 is ignored.
void SpriteCache::SetDensity(float value) {
    value = std::clamp(value, 0.25f, 8.0f);
    if (std::abs(value - pixelDensity) < 1e-3f) return;
    pixelDensity = value;
    Clear();
}

// Looks in the cache, then among runtime images, then takes a prefetched raster or rasterises on
// the calling thread. The result is null for an empty name or a failed load, and otherwise points
// into the cache until Forget or Clear.
const Sprite* SpriteCache::Get(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = sprites.find(name);
    if (it == sprites.end() && RuntimeImages::IsRuntimeName(name)) {
        // A copy, so that the cache's Clear owns what it frees and the texture keeps its original.
        Sprite made;
        if (const SDL_Surface* image = RuntimeImages::Find(name)) {
            if (SDL_Surface* copy =
                    SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(image), SDL_PIXELFORMAT_ARGB8888, 0)) {
                SDL_SetSurfaceBlendMode(copy, SDL_BLENDMODE_NONE);
                made = {new SpriteSurface(copy), copy->w, copy->h, static_cast<float>(copy->w),
                        static_cast<float>(copy->h)};
            }
        }
        if (!made.surface) return nullptr; // not remembered: the texture may be loaded later
        it = sprites.emplace(name, made).first;
    }
    if (it == sprites.end()) {
        std::optional<SpriteRaster> ready = prefetcher->Take(name);
        Keep(name, ready ? *ready : RasteriseSprite(name, pixelDensity));
        it = sprites.find(name);
    }
    return it->second.surface ? &it->second : nullptr;
}

// Takes over the raster's surface. If the name is already cached, the cached sprite stays, because
// others may point to it, and the new surface is deleted.
void SpriteCache::Keep(const std::string& name, const SpriteRaster& raster) {
    if (!raster.error.empty()) EngineLog::Error(raster.error);
    // A failed load is remembered too, so a missing sprite is reported once, not every frame.
    if (!sprites.emplace(name, raster.sprite).second) delete raster.sprite.surface;
}

int64_t SpriteCache::FramesDrawn() const {
    return textures->frames;
}

// Forgets loaded sprites that are neither wanted nor drawn since the given frame; one with no
// recorded draw counts as idle. Runtime images stay, and so do failed loads, whose entries prevent
// a repeated error. Names are gathered first because Forget erases from the map being walked.
void SpriteCache::KeepFor(const std::vector<std::string>& wanted, int64_t since) {
    const std::unordered_set<std::string> keep(wanted.begin(), wanted.end());
    std::vector<std::string> idle;
    for (const auto& [name, sprite] : sprites) {
        if (keep.contains(name) || RuntimeImages::IsRuntimeName(name) || !sprite.surface) continue;
        const auto drawn = textures->lastDrawn.find(&sprite);
        if (drawn != textures->lastDrawn.end() && drawn->second >= since) continue;
        idle.push_back(name);
    }
    for (const std::string& name : idle)
        Forget(name);
}

size_t SpriteCache::RasterBytes() const {
    size_t bytes = 0;
    for (const auto& [name, sprite] : sprites)
        if (sprite.surface) bytes += static_cast<size_t>(sprite.surface->sdl->pitch) * sprite.surface->sdl->h;
    return bytes;
}

void SpriteCache::Collect() {
    for (auto& [name, raster] : prefetcher->TakeFinished())
        Keep(name, raster);
}

void SpriteCache::Prefetch(const std::vector<std::string>& names) {
    std::vector<std::string> missing;
    for (const std::string& name : names)
        if (!sprites.contains(name)) missing.push_back(name);
    if (!missing.empty()) prefetcher->Queue(missing, pixelDensity);
}

// Collects finished prefetches first, so that only names still lacking are rasterised. Repeated
// names are dropped, or two threads could make the same sprite.
void SpriteCache::Ensure(const std::vector<std::string>& names) {
    Collect();
    std::vector<std::string> missing;
    for (const std::string& name : names) {
        if (sprites.contains(name) || std::find(missing.begin(), missing.end(), name) != missing.end())
            continue;
        if (std::optional<SpriteRaster> ready = prefetcher->Take(name))
            Keep(name, *ready);
        else
            missing.push_back(name);
    }
    RasteriseNow(std::move(missing));
}

// Copies, textures and images are keyed by the sprite or point at it, so they go before its
// surface and its map entry.
void SpriteCache::Forget(const std::string& name) {
    auto it = sprites.find(name);
    if (it == sprites.end()) return;
    const Sprite* sprite = &it->second;
    textures->MakePending(); // none may point at a copy about to go
    const bool releasing =
        textures->DropCopies([sprite](const Textures::SizedEntry& copy) { return copy.sprite == sprite; });
    if (auto full = textures->full.find(sprite); full != textures->full.end()) {
        if (full->second) SDL_DestroyTexture(full->second);
        textures->full.erase(full);
    }
    // Queued drawing may read the whole raster too. The callback is skipped when DropCopies has
    // already made it.
    if (textures->whole.contains(sprite) && !releasing && textures->beforeRelease) textures->beforeRelease();
    textures->whole.erase(sprite);
    textures->lastDrawn.erase(sprite);
    delete it->second.surface;
    sprites.erase(it);
}

int SpriteCache::Preload() {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Assets::Path("sprites"), ec)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".svg" && ext != ".png" && ext != ".jpg" && ext != ".jpeg") continue;
        const std::string name = entry.path().stem().string();
        if (!sprites.contains(name) && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    Ensure(names);
    int count = 0;
    for (const auto& [name, s] : sprites)
        count += s.surface ? 1 : 0;
    return count;
}

void SpriteCache::RasteriseNow(std::vector<std::string> names) {
    if (names.empty()) return;
    // Rasterising is the slow part and needs no renderer: spread it over threads, keep the rest here.
    std::vector<SpriteRaster> rasters(names.size());
    // Each index is handed out once, so the threads write separate slots of rasters without a
    // lock. Keep runs after the joins, on the calling thread.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < names.size(); i = next++)
            rasters[i] = RasteriseSprite(names[i], pixelDensity);
    };
    // Three names on eight processors use three threads, two started here and the caller itself;
    // hardware_concurrency may return 0, hence the floor of 1.
    const size_t threads = std::min<size_t>(names.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();
    for (size_t i = 0; i < names.size(); ++i)
        Keep(names[i], rasters[i]);
}

SDL_Texture* SpriteCache::Textures::FullTexture(const Sprite& sprite) {
    if (auto it = full.find(&sprite); it != full.end()) return it->second;
    SDL_Texture* texture = MakeTexture(renderer, sprite.surface->sdl, SDL_ScaleModeLinear);
    if (!texture) EngineLog::Error(std::string("Cannot make a sprite texture: ") + SDL_GetError());
    // A null texture is stored too, so a failure is not logged again on the next draw.
    full.emplace(&sprite, texture);
    return texture;
}

namespace {
// The same smooth filter the renderer would use per frame, applied once.
void MakeCopy(const Sprite& sprite, SDL_Surface* scaled, bool flipX) {
    SDL_Surface* whole = sprite.surface->sdl;
    if (scaled->w == sprite.width && scaled->h == sprite.height)
        std::memcpy(scaled->pixels, whole->pixels, static_cast<size_t>(scaled->pitch) * scaled->h);
    else
        SDL_SoftStretchLinear(whole, nullptr, scaled, nullptr);
    if (flipX) MirrorRows(scaled);
}

void FindSpans(SpriteCache::Textures::SizedEntry& entry) {
    const SDL_Surface* s = entry.surface;
    entry.image = {static_cast<const uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
    entry.rows.resize(static_cast<size_t>(s->h));
    SoftwareRaster::FindRowSpans(entry.image, entry.rows.data());
    entry.image.rows = entry.rows.data();
}

// The copy's pixels and row spans, on whichever thread makes them.
void MakeEntry(SpriteCache::Textures::SizedEntry& entry) {
    MakeCopy(*entry.sprite, entry.surface, entry.flip);
    FindSpans(entry);
}
} // namespace

// Returns the copy of this size and flip, making it if needed, or null for an empty size or a
// failed allocation. With later set the pixels may not be there yet, as they come from a
// background job or from MakePending; without it a new copy is written here.
SpriteCache::Textures::SizedEntry* SpriteCache::Textures::Sized(const Sprite& sprite, int w, int h,
                                                                bool flipX, bool later) {
    if (w <= 0 || h <= 0) return nullptr;
    const SizedKey key{&sprite, w, h, flipX};
    if (auto it = sized.find(key); it != sized.end()) {
        sizedLru.splice(sizedLru.begin(), sizedLru, it->second.lru);
        it->second.lastDrawn = frames;
        if (!copiesInBackground) Settle(it->second, later);
        if (!later) MakePending();
        return &it->second;
    }
    SDL_Surface* scaled = NewCopySurface(w, h, sprite.surface->sdl->format->format);
    if (!scaled) return nullptr;
    // A 1280x720 copy takes 3686400 bytes, so eleven fit in the budget of 41943040 and a twelfth
    // evicts from the back of the list.
    while (!sizedLru.empty() && (sized.size() >= kSizedLimit || sizedBytes + BytesOf(scaled) > kSizedBytes)) {
        const SizedKey oldest = sizedLru.back();
        // Under the count limit, a copy already drawn in this frame ends the eviction, and the new
        // one goes over the byte budget. At the count limit even such a copy is evicted.
        if (sized.size() < kSizedLimit && drawnNow.contains(oldest)) break;
        auto old = sized.find(oldest);
        if (old != sized.end()) {
            // Lands the queued drawing, and with it every pending copy, before any pixels go.
            if (beforeRelease) beforeRelease();
            MakePending();
            Free(old->second);
            sized.erase(old);
        }
        sizedLru.pop_back();
    }
    sizedBytes += BytesOf(scaled);
    sizedLru.push_front(key);
    SizedEntry* entry =
        &sized.emplace(key, SizedEntry{scaled, nullptr, sizedLru.begin(), {}, {}}).first->second;
    entry->sprite = &sprite;
    entry->flip = flipX;
    entry->lastDrawn = frames;
    if (later && copiesInBackground) {
        // The frame draws the sprite stretched from its whole raster until a later one finds this done.
        entry->made = false;
        if (!copier)
            copier = std::make_unique<BackgroundJobs>(std::clamp(WorkerPool::UsableProcessors() - 1, 1, 2));
        // The job holds a pointer to the entry, so an unfinished entry must be claimed before it
        // is erased; Free does that.
        copier->Queue(entry, [entry] { MakeEntry(*entry); });
    } else if (later) {
        MakeLater(*entry);
    } else {
        MakePending();
        MakeCopy(sprite, scaled, flipX);
    }
    return entry;
}

void SpriteCache::Textures::TakeFinishedCopies() {
    if (!copier) return;
    // A copy is claimed before it is freed, which takes it out of this list.
    for (const void* key : copier->Finished())
        static_cast<SizedEntry*>(const_cast<void*>(key))->made = true;
}

void SpriteCache::Textures::MakeLater(SizedEntry& entry) {
    // Where the pixels will be is known now; what they are comes before the frame is drawn.
    const SDL_Surface* s = entry.surface;
    entry.image = {static_cast<const uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
    // Sized now so that the row pointer is final: FindSpans later resizes to the same length,
    // which does not move the data.
    entry.rows.resize(static_cast<size_t>(s->h));
    entry.image.rows = entry.rows.data();
    pending.push_back(&entry);
}

// Takes over a copy begun in the background once background copying is off. If Claim gets the job
// back, the pixels are made here or with the pending batch; otherwise the job has made them.
void SpriteCache::Textures::Settle(SizedEntry& entry, bool later) {
    if (entry.made) return;
    entry.made = true;
    if (!copier->Claim(&entry)) return; // made already
    if (later)
        MakeLater(entry);
    else
        MakeEntry(entry);
}

// Frees the copies the predicate picks and tells whether there were any. The callback runs once,
// before the first is freed, which covers the rest because nothing is drawn in between.
bool SpriteCache::Textures::DropCopies(const std::function<bool(const SizedEntry&)>& unwanted) {
    bool released = false;
    for (auto it = sized.begin(); it != sized.end();) {
        if (!unwanted(it->second)) {
            ++it;
            continue;
        }
        // The frame may still be drawing from the copy's pixels.
        if (!released && beforeRelease) beforeRelease();
        released = true;
        Free(it->second);
        sizedLru.erase(it->second.lru);
        it = sized.erase(it);
    }
    return released;
}

// Frees what the entry holds; the caller still has to erase it from sized and from the recency
// list. Claiming an unfinished copy keeps its job from writing into freed pixels.
void SpriteCache::Textures::Free(SizedEntry& entry) {
    if (!entry.made && copier) copier->Claim(&entry);
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    sizedBytes -= BytesOf(entry.surface);
    if (copiesInBackground && copier) {
        // Handing megabytes back to the system takes a while: the frame does not wait for it.
        copier->Post([surface = entry.surface] { FreeCopySurface(surface); });
        return;
    }
    FreeCopySurface(entry.surface);
}

// Each job writes its own entry, so the copies can be made in parallel; a single one is made here
// without the pool.
void SpriteCache::Textures::MakePending() {
    if (pending.empty()) return;
    const auto make = [this](int i) { MakeEntry(*pending[static_cast<size_t>(i)]); };
    if (pending.size() == 1)
        make(0);
    else
        WorkerPool::Shared().Run(static_cast<int>(pending.size()), make);
    pending.clear();
}

// Tells whether the sprite holds its size well enough for a copy. A first draw this frame gives
// false when the sprite was drawn last frame at other sizes only and no such copy exists: 100x50
// and then 102x51 gives false, and 102x51 again in the next frame gives true. A sprite absent from
// the last frame counts as steady.
bool SpriteCache::Textures::IsSteady(const Sprite& sprite, int w, int h, bool flipX) {
    const SizedKey key{&sprite, w, h, flipX};
    spritesNow.insert(&sprite);
    const bool again = !drawnNow.insert(key).second; // tiles of a layer: one size, drawn many times
    return again || sized.contains(key) || drawnBefore.contains(key) || !spritesBefore.contains(&sprite);
}

// This frame's sets become the last frame's, which IsSteady compares with. Sized also reads
// drawnNow, so clearing it opens the older copies to eviction again.
void SpriteCache::Textures::NextFrame() {
    ++frames;
    TakeFinishedCopies();
    drawnBefore.swap(drawnNow);
    drawnNow.clear();
    spritesBefore.swap(spritesNow);
    spritesNow.clear();
}

// The image borrows the sprite's pixels and spans and owns nothing, so it must go before the
// surface does.
const SoftwareRaster::Image* SpriteCache::Textures::Whole(const Sprite& sprite) {
    if (!sprite.surface) return nullptr;
    auto [it, made] = whole.try_emplace(&sprite);
    if (made) {
        const SDL_Surface* s = sprite.surface->sdl;
        it->second.image = {static_cast<const uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
        it->second.image.rows = sprite.surface->rows.data();
    }
    return &it->second.image;
}

SDL_Texture* SpriteCache::Textures::SizedTexture(const Sprite& sprite, int w, int h, bool flipX) {
    SizedEntry* entry = Sized(sprite, w, h, flipX);
    if (!entry) return nullptr;
    // Uploaded on first use. The copy already has the drawn size, so nearest sampling leaves its
    // pixels as they are.
    if (!entry->texture) entry->texture = MakeTexture(renderer, entry->surface, SDL_ScaleModeNearest);
    return entry->texture;
}

const SoftwareRaster::Image* SpriteCache::SizedImage(const Sprite& sprite, int w, int h) {
    // Its pixels and row spans (found once per copy, so each frame skips the clear borders without
    // looking at them) are made with the other new copies before the queued drawing lands.
    Textures::SizedEntry* entry = textures->Sized(sprite, w, h, false, true);
    // Null can also mean that the background job is not finished, and the caller then has to draw
    // the sprite another way.
    if (!entry || !entry->made) return nullptr;
    // A copy made for SizedTexture has pixels but no image yet, so its spans are found here.
    if (!entry->image.pixels) FindSpans(*entry);
    return &entry->image;
}

// With idleFrames 60, a copy last used in frame 100 goes once the counter reaches 160.
void SpriteCache::DropIdleCopies(int64_t idleFrames) {
    textures->DropCopies([this, idleFrames](const Textures::SizedEntry& copy) {
        return textures->frames - copy.lastDrawn >= idleFrames;
    });
}

void SpriteCache::WaitForCopies() {
    if (!textures->copier) return;
    textures->copier->WaitAll();
    // NextFrame otherwise sets the finished marks; setting them here makes the copies usable in
    // the current frame.
    textures->TakeFinishedCopies();
}

void SpriteCache::SetCopiesInBackground(bool on) {
    textures->copiesInBackground = on;
}

// Needed before queued drawing reads the images handed out by SizedImage, whose pixels may still
// be unwritten.
void SpriteCache::FinishCopies() {
    textures->MakePending();
}
