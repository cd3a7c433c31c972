#pragma once
#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <cmath>

class Component;
class GameObject;
class LineRenderer;

// What the line-drawn hazards share: the player they wake up for, their distances to it, and the
// line they draw with.
namespace HazardSupport {
// The object tagged as the player, or empty.
Ref<GameObject> FindPlayer();
float Distance(Vec3 a, Vec3 b);
float DistanceXY(Vec3 a, Vec3 b);
// The line renderer the placed object already has (its template may give one), or a new one.
LineRenderer& UseOrAddLine(Component& owner);
void SetLineLook(LineRenderer& line, Color color, float width, int sortingOrder);
Vec2 NormalizedOrZero(Vec2 v);

// A closed ring of `segments` + 1 local points from the top, clockwise; `radiusOf(i, degrees)`
// gives each point's distance from the centre. The last point repeats the first: a wobble whose
// phase does not come round with the turn would otherwise leave a gap at the top.
template <class RadiusOf>
void DrawRing(LineRenderer& line, int segments, RadiusOf radiusOf);
} // namespace HazardSupport

#include "platform/LineRenderer.h"

template <class RadiusOf>
void HazardSupport::DrawRing(LineRenderer& line, int segments, RadiusOf radiusOf) {
    if (segments < 0) return;
    line.SetPositionCount(segments + 1);
    const float step = segments > 0 ? 360.0f / static_cast<float>(segments) : 0.0f;
    float degrees = 0;
    for (int i = 0; i < segments; ++i) {
        const float r = radiusOf(i, degrees);
        line.SetPosition(i, {std::sin(degrees * kDegToRad) * r, std::cos(degrees * kDegToRad) * r});
        degrees += step;
    }
    if (segments == 0) {
        const float r = radiusOf(0, 0.0f);
        line.SetPosition(0, {0, r});
    } else {
        line.SetPosition(segments, line.GetPosition(0));
    }
}
