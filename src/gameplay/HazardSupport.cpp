/*
 * Supplies small stateless helpers for finding the player, measuring distance and setting up a
 * line renderer.
 */
#include "gameplay/HazardSupport.h"

#include "foundation/SceneObjectNamesEnum.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"

namespace HazardSupport {

Ref<GameObject> FindPlayer() {
    return SceneManager::Instance().FindWithTag(TagsEnum::PLAYER);
}

float Distance(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Ignores depth: from (0,0,0) to (3,4,12) this gives 5, while Distance gives 13.
float DistanceXY(Vec3 a, Vec3 b) {
    return (a.xy() - b.xy()).Length();
}

LineRenderer& UseOrAddLine(Component& owner) {
    if (auto* line = owner.gameObject().GetComponent<LineRenderer>()) return *line;
    return *owner.gameObject().AddComponent<LineRenderer>();
}

void SetLineLook(LineRenderer& line, Color color, float width, int sortingOrder) {
    line.startColor = line.endColor = color;
    line.startWidth = line.endWidth = width;
    line.sortingOrder = sortingOrder;
}

// Very short vectors give zero, because dividing by a length near 0 would blow up the result.
Vec2 NormalizedOrZero(Vec2 v) {
    const float length = v.Length();
    return length > 1e-5f ? v * (1.0f / length) : Vec2{};
}

} // namespace HazardSupport
