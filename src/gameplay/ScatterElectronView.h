#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

#include <cstdint>
#include <string>

class AudioSource;
class GameObject;

// A fuse that bursts while the player is near: every few seconds it throws a handful of pieces
// up and to the sides, with its own bang. It looks for the player once a second.
class ScatterElectronView : public Component {
  public:
    static constexpr float CHECK_INTERVAL = 1;

    float activationDistance = 5; // editor
    std::string objectToScatter;  // editor
    int32_t numberOfObjects = 5;  // editor
    float maxThrowForce = 10;     // editor
    float heightMultiplier = 2;   // editor
    float lifetime = 5;           // editor, seconds a piece lives
    float spawnInterval = 2;      // editor, seconds between bursts
    Ref<GameObject> player;
    Ref<AudioSource> audioSource;
    bool isAnimating = false;

    void OnCreated() override;
    void OnStart() override;
    void Scatter();
    // One look at the player's distance: starts or stops the bursts.
    void CheckDistance();

  private:
    static Routine Burst(ScatterElectronView* self);
    RoutineHandle burst{};
};
