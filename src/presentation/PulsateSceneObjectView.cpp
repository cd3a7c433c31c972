/*
 * Sets the object's scale each frame from a sine of the time since it began. The factor applies to
 * the scale stored in OnStart, not to the last frame's result, so errors don't build up.
 */
#include "presentation/PulsateSceneObjectView.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

#include <cmath>
#include <numbers>

namespace {
const auto reg = ComponentType<PulsateSceneObjectView>("PulsateSceneObjectView")
                     .Field("amplitude", &PulsateSceneObjectView::amplitude)
                     .Field("period", &PulsateSceneObjectView::period);
}

void PulsateSceneObjectView::OnStart() {
    initialScale = transform().localScale();
}

void PulsateSceneObjectView::OnFrame() {
    elapsedTime += Time::unscaledDeltaTime();
    const float factor = 1 + amplitude * std::sin(elapsedTime * 2 * std::numbers::pi_v<float> / period);
    // The sign comes from the current scale, the size from the stored one.
    const float x = std::copysign(factor * std::fabs(initialScale.x), transform().localScale().x);
    transform().SetLocalScale({x, factor * initialScale.y, factor * initialScale.z});
}
