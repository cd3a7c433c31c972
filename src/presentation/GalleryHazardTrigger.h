#pragma once
#include "platform/Component.h"
#include "platform/Routine.h"

#include <string>

// Stands in, in the gallery, for what fires the hazards that only run on another object's word: the
// boss's bullet fan and the main camera shake it calls for on each hit. Every `interval` seconds it
// fires the gallery's fan and shakes the camera; the fan's bullets are cut short so that they stay
// near their cell instead of crossing the whole gallery.
class GalleryHazardTrigger : public Component {
  public:
    float interval = 1.5f;
    float bulletLifetime = 0.6f;
    std::string bulletTag = "BulletBoss";
    float shakeDuration = 0.3f;
    float shakeMagnitude = 0.04f;

    void OnStart() override;

  private:
    static Routine Pulse(GalleryHazardTrigger* self);
    void FireOnce();
};
