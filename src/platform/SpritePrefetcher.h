#pragma once
#include "platform/SpriteRaster.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Rasterises sprites on two to four background threads (one per core, at a lower priority than the
// frame) while the game goes on, so that a scene known to come next (the menu after the logo, the
// boss after the chest) finds its pictures ready. They are made in the order asked for. The main
// thread takes finished rasters; asking for one still queued takes it off the queue, asking for one
// being made waits for it.
class SpritePrefetcher {
  public:
    SpritePrefetcher();
    ~SpritePrefetcher();
    SpritePrefetcher(const SpritePrefetcher&) = delete;
    SpritePrefetcher& operator=(const SpritePrefetcher&) = delete;

    // Queues the names not queued, in the making or finished already, at `density`.
    void Queue(const std::vector<std::string>& names, float density);
    // The finished raster of `name` (waiting if it is being made), or nothing when it is not here.
    std::optional<SpriteRaster> Take(const std::string& name);
    // Every finished raster, by name.
    std::vector<std::pair<std::string, SpriteRaster>> TakeFinished();
    // Forgets the queue and drops what is finished or in the making (the density changed).
    void Drop();

  private:
    void Work();
    bool Knows(const std::string& name) const; // with the lock held

    std::mutex mutex;
    std::condition_variable wake, made;
    std::deque<std::string> queue;
    std::unordered_set<std::string> making;
    std::unordered_map<std::string, SpriteRaster> finished;
    float density = 1.0f;
    unsigned generation = 0;
    bool stopping = false;
    std::vector<std::thread> threads;
};
