/*
 * Runs a one-shot linear scale animation: InitScale activates the object and starts the routine,
 * which deactivates it when the time is up.
 */
#include "presentation/ScaleSceneObjectView.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

#include <algorithm>

namespace {
const auto reg = ComponentType<ScaleSceneObjectView>("ScaleSceneObjectView")
                     .Field("duration", &ScaleSceneObjectView::duration)
                     .Field("startScale", &ScaleSceneObjectView::startScale)
                     .Field("endScale", &ScaleSceneObjectView::endScale);
}

void ScaleSceneObjectView::InitScale() {
    gameObject().SetActive(true);
    StartRoutine(ScaleObject(this));
}

Routine ScaleSceneObjectView::ScaleObject(ScaleSceneObjectView* self) {
    for (float e = 0; e < self->duration; e += Time::deltaTime()) {
        // With the defaults, e = 1 gives 0.01 + 1.99 * 0.5 = 1.005.
        const float s = self->startScale +
                        (self->endScale - self->startScale) * std::clamp(e / self->duration, 0.0f, 1.0f);
        self->transform().SetLocalScale({s, s, s});
        co_await NextFrame{};
    }
    // The loop ends without drawing the exact end value; a zero duration skips it and comes
    // straight here.
    self->transform().SetLocalScale({self->endScale, self->endScale, self->endScale});
    self->gameObject().SetActive(false);
}
