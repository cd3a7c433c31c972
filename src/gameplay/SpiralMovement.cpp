#include "gameplay/SpiralMovement.h"

#include "gameplay/GameplayLinks.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Time.h"

#include <cmath>

namespace {
const auto reg = ComponentType<SpiralMovement>("SpiralMovement")
                     .Field("speed", &SpiralMovement::speed)
                     .Field("spiralRadius", &SpiralMovement::spiralRadius)
                     .Field("spiralSpeed", &SpiralMovement::spiralSpeed)
                     .Field("spiralDistance", &SpiralMovement::spiralDistance);
} // namespace

void SpiralMovement::OnStart() {
    time = 0;
}

void SpiralMovement::OnFrame() {
    if (GameplayLinks::IsDisplayMarketingButtons()) return;
    const float dt = Time::deltaTime();
    time += dt;
    const float a = time * spiralSpeed;
    Transform& t = transform();
    // A side view faces along its local x axis.
    const float facing = t.eulerAngles().z * kDegToRad;
    const Vec3 forward{std::cos(facing), std::sin(facing), 0};
    // The loop's climb along the depth axis has nothing to show in a side view and would only
    // drift the object away from its layer, so depth stays where it is.
    const Vec3 loop{std::cos(a) * spiralRadius, std::sin(a) * spiralRadius, 0};
    t.Translate((forward * speed + loop) * dt);
}
