#pragma once
#include "platform/Component.h"

// Widens an image horizontally in portrait and narrows it in landscape; scenes bind the operations.
class ImageOrientationScalerView : public Component {
  public:
    float landscapeScaleX = 1.0f;
    float portraitScaleX = 2.5f;

    void SetLandscapeScale();
    void SetPortraitScale();
    void UpdateScaleByScreen();
    void UpdateScaleByInput();

  private:
    enum class Orientation { Landscape, Portrait, Unknown };
    void Apply(Orientation orientation, const char* caller);
    void SetScaleX(float x);
};
