#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

#include <cstdint>
#include <string>

class GameObject;

// Throws rings of objects out from itself: each ring spirals outwards while it turns, stands for
// a while and vanishes; a new ring follows on a fixed cycle for as long as the spawner lives.
class SpiralSpawnerAndMoverView : public Component {
  public:
    static constexpr float TURN_DEGREES_PER_SECOND = 100;

    std::string B;                // editor, the template of the ring's objects
    int32_t numberOfObjects = 10; // editor
    float spawnRadius = 5;        // editor
    float moveSpeed = 2;          // editor, units per second outwards
    float spiralDistance = 10;    // editor, how far each object travels outwards
    float spawnDelay = 1;         // editor, seconds
    float lifeTime = 5;           // editor, seconds an object stands after its spiral

    void OnStart() override;
    void SpawnObjects();
    // Angle in degrees of object i of a ring.
    float RingAngle(int32_t i) const;

  private:
    static Routine Cycle(SpiralSpawnerAndMoverView* self);
    static Routine Spiral(SpiralSpawnerAndMoverView* self, Ref<GameObject> object);
};
