#pragma once
#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/WorldDrawable.h"

#include <string>
#include <vector>

// A burst of short-lived sparks flying out from the object, shrinking and fading as they age. It
// bursts when it starts (if `playOnStart`), each time it is switched on (if `playOnEnable`: an effect
// that is shown again and again) and on Emit; with `destroyWhenDone` the object goes when the last
// spark has died.
class ParticleBurst : public WorldDrawable {
  public:
    int count = 24;
    float speedMin = 1.5f, speedMax = 4.0f;
    float lifetime = 0.6f;
    float startSize = 0.15f, endSize = 0.0f;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
    float gravity = 0;
    // Drawn as this sprite when set, else as small squares.
    std::string sprite;
    bool playOnStart = true;
    bool playOnEnable = false;
    // Sparks ride along with the object (an effect on a character that may be moved at once).
    bool local = false;
    bool destroyWhenDone = false;

    void Emit(int particles);
    int aliveCount() const { return static_cast<int>(particles.size()); }
    // Where each live spark is in the world.
    std::vector<Vec2> SparkPositions() const;

    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void Draw(Renderer& renderer, const Camera2D& camera) override;

  private:
    struct Particle {
        Vec2 position, velocity;
        float age = 0;
    };
    std::vector<Particle> particles;
    bool emitted = false;
};
