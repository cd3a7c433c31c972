/*
 * Slides a rectangular layout between two anchored positions on unscaled time, so it does not
 * depend on the game's time scale. Enabling the object starts SlideIn; OnDisableRequest starts
 * SlideOut, which deactivates the object at the end, while makeHide deactivates it at once. Both
 * ways of hiding go through CanHide and share the isHidden flag.
 */
#include "presentation/UISlideEffectView.h"

#include "foundation/DebugSystem.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
const auto reg = ComponentType<UISlideEffectView>("UISlideEffectView")
                     .Field("targetPosition", &UISlideEffectView::targetPosition)
                     .Field("startPosition", &UISlideEffectView::startPosition)
                     .Field("duration", &UISlideEffectView::duration)
                     .Field("bounceStrength", &UISlideEffectView::bounceStrength);

Vec2 Lerp(Vec2 from, Vec2 to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}
constexpr float HALF_PI = std::numbers::pi_v<float> / 2;
} // namespace

void UISlideEffectView::OnCreated() {
    layout = gameObject().GetComponent<RectTransform>();
    if (!layout) {
        DebugSystem::Instance().Error(
            "UISlideEffectView: the rectangular layout (RectTransform) was not found on " +
            gameObject().name);
        return;
    }
    // Placed at the start position right away, before a slide has moved it.
    layout->anchoredPosition = startPosition;
}

void UISlideEffectView::OnEnabled() {
    isHidden = false;
    StartRoutine(SlideIn(this));
    // Called once the slide has been started, not when it has arrived.
    if (OnEnablePromise) OnEnablePromise();
}

void UISlideEffectView::OnDisabled() {
    isHidden = true;
}

void UISlideEffectView::OnDisableRequest() {
    if (!CanHide()) return;
    // Set before the slide rather than after it, so a second request during the slide is refused
    // by CanHide.
    isHidden = true;
    StartRoutine(SlideOut(this));
}

void UISlideEffectView::makeHide() {
    if (!CanHide()) return;
    isHidden = true;
    gameObject().SetActive(false);
}

Routine UISlideEffectView::SlideIn(UISlideEffectView* self) {
    if (!self->layout) co_return;
    // The slide overshoots by bounceStrength in y, then climbs back: a target y of 0 with strength
    // 30 goes to -30 first.
    const Vec2 low = self->targetPosition + Vec2{0, -self->bounceStrength};
    for (float e = 0; e < self->duration; e += Time::unscaledDeltaTime()) {
        // Fast at first, then slowing: halfway through the time, sin(pi/4) is about 0.71 of the
        // way.
        self->layout->anchoredPosition =
            Lerp(self->startPosition, low, std::sin(e / self->duration * HALF_PI));
        co_await NextFrame{};
    }
    for (float e = 0; e < BOUNCE_SECONDS; e += Time::unscaledDeltaTime()) {
        self->layout->anchoredPosition = Lerp(low, self->targetPosition, e / BOUNCE_SECONDS);
        co_await NextFrame{};
    }
    self->layout->anchoredPosition = self->targetPosition;
}

Routine UISlideEffectView::SlideOut(UISlideEffectView* self) {
    if (!self->layout) co_return;
    for (float e = 0; e < self->duration; e += Time::unscaledDeltaTime()) {
        // The reverse easing, slow at first: halfway through the time it has covered about 0.29 of
        // the way.
        self->layout->anchoredPosition =
            Lerp(self->targetPosition, self->startPosition, 1 - std::cos(e / self->duration * HALF_PI));
        co_await NextFrame{};
    }
    // Set exactly, since the loop stops short of the full duration.
    self->layout->anchoredPosition = self->startPosition;
    self->gameObject().SetActive(false);
}

bool UISlideEffectView::CanHide() const {
    return !isHidden && gameObject().activeInHierarchy();
}
