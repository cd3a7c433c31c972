/*
 * Worker threads turn queued names into rasters, which wait in a map until they are taken. One
 * mutex guards the queue, the names being made, the finished rasters, the density and the
 * generation, and it is released only while a worker rasterises or a thread waits. A name moves
 * from the queue through the making set to the finished map, and whoever takes a raster owns its
 * surface from then on.
 */
#include "platform/SpritePrefetcher.h"

#include "platform/BackgroundJobs.h"
#include "platform/RendererInternal.h"
#include "platform/WorkerPool.h"

#include <algorithm>

SpritePrefetcher::SpritePrefetcher() {
    const int count = std::clamp(WorkerPool::UsableProcessors(), 2, 4);
    for (int i = 0; i < count; ++i)
        threads.emplace_back([this] {
            BackgroundJobs::GiveWayToTheFrame();
            Work();
        });
}

// The threads are joined before the finished rasters are deleted, because a worker busy when the
// flag is set still stores its result. Names left in the queue are abandoned.
SpritePrefetcher::~SpritePrefetcher() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& t : threads)
        t.join();
    for (auto& [name, raster] : finished)
        delete raster.sprite.surface;
}

bool SpritePrefetcher::Knows(const std::string& name) const {
    return making.contains(name) || finished.contains(name) ||
           std::find(queue.begin(), queue.end(), name) != queue.end();
}

void SpritePrefetcher::Queue(const std::vector<std::string>& names, float at) {
    {
        std::lock_guard lock(mutex);
        if (at != density) {
            // Rasters of another density are of no use.
            queue.clear();
            // A worker compares this with the value it started under, so a raster begun at the old
            // density is deleted instead of stored.
            ++generation;
            density = at;
        }
        for (const std::string& name : names)
            if (!Knows(name)) queue.push_back(name);
    }
    wake.notify_all();
}

std::optional<SpriteRaster> SpritePrefetcher::Take(const std::string& name) {
    std::unique_lock lock(mutex);
    if (auto it = std::find(queue.begin(), queue.end(), name); it != queue.end()) {
        queue.erase(it);
        // With the name off the queue, no worker will make it as well, and the caller can do so at
        // once.
        return std::nullopt;
    }
    // Woken after each raster, whatever its name, hence the check on this one.
    made.wait(lock, [&] { return !making.contains(name); });
    auto it = finished.find(name);
    if (it == finished.end()) return std::nullopt;
    SpriteRaster raster = std::move(it->second);
    finished.erase(it);
    return raster;
}

std::vector<std::pair<std::string, SpriteRaster>> SpritePrefetcher::TakeFinished() {
    std::lock_guard lock(mutex);
    std::vector<std::pair<std::string, SpriteRaster>> out(std::make_move_iterator(finished.begin()),
                                                          std::make_move_iterator(finished.end()));
    // Moving a raster out copies its raw surface pointer, so the entries must go or the surface
    // would have two owners.
    finished.clear();
    return out;
}

void SpritePrefetcher::Drop() {
    std::unique_lock lock(mutex);
    queue.clear();
    // Raised before the wait, which lets go of the lock: the workers then find their rasters
    // outdated and delete them.
    ++generation;
    made.wait(lock, [&] { return making.empty(); });
    for (auto& [name, raster] : finished)
        delete raster.sprite.surface;
    finished.clear();
}

void SpritePrefetcher::Work() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return stopping || !queue.empty(); });
        if (stopping) return;
        const std::string name = queue.front();
        queue.pop_front();
        making.insert(name);
        // Copied under the lock, as both may change while the raster is being made.
        const float at = density;
        const unsigned asked = generation;
        lock.unlock();
        SpriteRaster raster = RasteriseSprite(name, at);
        lock.lock();
        making.erase(name);
        if (asked == generation)
            finished.emplace(name, std::move(raster));
        else
            delete raster.sprite.surface;
        made.notify_all();
    }
}
