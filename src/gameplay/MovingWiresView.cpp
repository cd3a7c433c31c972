/*
 * Draws a horizontal wire whose points swing up and down while the player is near. OnStart
 * prepares the line, a straight resting shape and a random phase for each point; OnFrame rebuilds
 * the points from the clock and those phases and hands them to the line renderer.
 */
#include "gameplay/MovingWiresView.h"

#include "foundation/DebugSystem.h"
#include "gameplay/GameplayLinks.h"
#include "gameplay/HazardSupport.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/Random.h"
#include "platform/Time.h"

#include <numbers>

namespace {
const auto reg = ComponentType<MovingWiresView>("MovingWiresView")
                     .Field("activationDistance", &MovingWiresView::activationDistance)
                     .Field("pointsCount", &MovingWiresView::pointsCount)
                     .Field("wireLength", &MovingWiresView::wireLength)
                     .Field("speed", &MovingWiresView::speed)
                     .Field("lineColor", &MovingWiresView::lineColor)
                     .Field("amplitude", &MovingWiresView::amplitude)
                     .Field("sortingOrder", &MovingWiresView::sortingOrder);
} // namespace

// Spreads the points evenly from 0 to wireLength: 5 points over a length of 8 lie at 0, 2, 4, 6
// and 8. A single point stays at 0, which avoids dividing by zero.
float MovingWiresView::Along(int32_t i) const {
    return pointsCount > 1 ? wireLength * static_cast<float>(i) / static_cast<float>(pointsCount - 1) : 0.0f;
}

void MovingWiresView::OnStart() {
    player = HazardSupport::FindPlayer();
    if (pointsCount < 2) {
        DebugSystem::Instance().Error("MovingWiresView needs at least 2 points, has " +
                                      std::to_string(pointsCount));
        // A negative count would turn into a huge size in the assign calls below, so it becomes 0;
        // counts of 0 and 1 are kept.
        pointsCount = pointsCount < 0 ? 0 : pointsCount;
    }
    LineRenderer& line = HazardSupport::UseOrAddLine(*this);
    lineRenderer = &line;
    line.startColor = line.endColor = lineColor;
    line.sortingOrder = sortingOrder;
    // The points are computed from the object's world position, so the line must not apply its
    // transform again.
    line.useWorldSpace = true;
    // The resting wire starts at the object, not at the world's origin, so it shows where it was
    // placed before the player first comes near.
    const Vec3 p = transform().position();
    // Both lists are sized once here, and OnFrame indexes them up to pointsCount, so the count
    // must not grow afterwards.
    points.assign(static_cast<size_t>(pointsCount), {});
    offsets.assign(static_cast<size_t>(pointsCount), 0);
    for (int32_t i = 0; i < pointsCount; ++i) {
        points[static_cast<size_t>(i)] = {p.x + Along(i), p.y};
        offsets[static_cast<size_t>(i)] = Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
    }
    line.SetPositions(points);
}

void MovingWiresView::OnFrame() {
    if (GameplayLinks::IsDisplayMarketingButtons()) return;
    if (!player || !lineRenderer) return;
    const Vec3 p = transform().position();
    // Out of range the line is left alone, so the wire freezes in its last shape.
    if (HazardSupport::Distance(player->transform.position(), p) > activationDistance) return;
    const auto t = static_cast<float>(Time::time());
    for (int32_t i = 0; i < pointsCount; ++i) {
        const auto k = static_cast<size_t>(i);
        // Each point moves within amplitude of the object's height; its fixed offset keeps
        // neighbours out of step.
        points[k] = {p.x + Along(i), p.y + amplitude * std::sin(t * speed + offsets[k])};
    }
    lineRenderer->SetPositions(points);
}
