#pragma once
#include "platform/Camera2D.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/TextLabel.h"

class GameObject;

// Floating score numbers ("+1", "-5") that rise, sway and fade where something was hit or collected.
// One per scene, reached through Instance.
class ScorePopupView : public Component {
  public:
    static constexpr float FONT_SIZE = 0.8f;
    static inline Ref<ScorePopupView> Instance;

    const float floatDuration = 2.0f;
    const float floatHeight = 3.0f;
    const float waveAmplitude = 0.5f;
    const float waveFrequency = 3.0f;
    const Vec3 offsetPosition{0, 1, 0};
    Ref<Camera2D> mainCamera;

    void OnCreated() override;
    void OnStart() override;

    void ShowScorePopup(Vec3 position, int scoreValue, float fontSize);

  private:
    static Routine AnimateScoreText(ScorePopupView* self, Ref<TextLabel> tmp, Ref<GameObject> scoreCanvas);
};
