#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/RectTransform.h"
#include "platform/Ref.h"

#include <functional>

// A panel that slides in from above with a small bounce each time it is shown, and slides back out
// before it is hidden. It runs on unscaled time, so it moves while the game is paused.
class UISlideEffectView : public Component {
  public:
    Vec2 targetPosition{0, 0};
    Vec2 startPosition{0, 1200};
    float duration = 0.8f;
    float bounceStrength = 30;
    std::function<void()> OnEnablePromise;
    bool isHidden = false;
    Ref<RectTransform> layout;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    void OnDisableRequest();
    void makeHide();
    bool GetIsHidden() const { return isHidden; }

  private:
    static constexpr float BOUNCE_SECONDS = 0.2f;
    static Routine SlideIn(UISlideEffectView* self);
    static Routine SlideOut(UISlideEffectView* self);
    bool CanHide() const;
};
