/*
 * Turns an object by adding to its local Euler angles every frame. In random mode ChangeRotation
 * draws a new speed and then books its own next run, so the changes come at uneven intervals;
 * otherwise rotationSpeed and rotateVector stay as they were set.
 */
#include "gameplay/RotateSceneObjectView.h"

#include "gameplay/GameplayLinks.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"

#include <cmath>

namespace {
const auto reg = ComponentType<RotateSceneObjectView>("RotateSceneObjectView")
                     .Field("rotateVector", &RotateSceneObjectView::rotateVector)
                     .Field("rotationSpeed", &RotateSceneObjectView::rotationSpeed)
                     .Field("isRandom", &RotateSceneObjectView::isRandom)
                     .Field("minRotationSpeed", &RotateSceneObjectView::minRotationSpeed)
                     .Field("maxRotationSpeed", &RotateSceneObjectView::maxRotationSpeed)
                     .Field("minInterval", &RotateSceneObjectView::minInterval)
                     .Field("maxInterval", &RotateSceneObjectView::maxInterval);
constexpr const char* CHANGE_ROTATION = "ChangeRotation";
} // namespace

void RotateSceneObjectView::OnStart() {
    if (isRandom)
        ScheduleRepeating(CHANGE_ROTATION, 0, Random::Range(minInterval, maxInterval),
                          [this] { ChangeRotation(); });
}

void RotateSceneObjectView::OnFrame() {
    if (GameplayLinks::IsDisplayMarketingButtons()) return;
    // Rotation about an axis of its own: in 2D only the z part turns, x and y mirror.
    const float angle = rotationSpeed * Time::deltaTime();
    // The vector's length scales the turn too: {0, 1, 0} at speed 10 gives 10 degrees per second,
    // {0, 2, 0} gives 20.
    transform().SetLocalEulerAngles(transform().localEulerAngles() + rotateVector * angle);
}

void RotateSceneObjectView::ChangeRotation() {
    const float length = std::sqrt(rotateVector.x * rotateVector.x + rotateVector.y * rotateVector.y +
                                   rotateVector.z * rotateVector.z);
    // Brought to length one, the vector gives only the axis and the drawn speed alone sets the
    // rate. A vector near zero becomes zero, which avoids a division by zero and leaves the object
    // still.
    rotateVector = length > 1e-5f ? rotateVector * (1.0f / length) : Vec3{};
    rotationSpeed = Random::Range(minRotationSpeed, maxRotationSpeed);
    // Cancel before scheduling: both use the same name, so cancelling afterwards would drop the
    // new call as well.
    CancelCall(CHANGE_ROTATION);
    const float delay = Random::Range(minInterval, maxInterval);
    const float period = Random::Range(minInterval, maxInterval);
    ScheduleRepeating(CHANGE_ROTATION, delay, period, [this] { ChangeRotation(); });
}
