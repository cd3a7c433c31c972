/*
 * Builds static noisy strands around the object at start, each on its own child with a line
 * renderer. A strand begins near the centre, runs on outward in the direction of its random start
 * offset, and is bent by noise. Its points are in world space, worked out from the position the
 * object has at start.
 */
#include "gameplay/TurbulentWindView.h"

#include "gameplay/HazardSupport.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/PerlinNoise.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"

#include <string>

namespace {
const auto reg = ComponentType<TurbulentWindView>("TurbulentWindView")
                     .Field("sortingOrder", &TurbulentWindView::sortingOrder)
                     .Field("lineCount", &TurbulentWindView::lineCount)
                     .Field("segmentCount", &TurbulentWindView::segmentCount)
                     .Field("lineLength", &TurbulentWindView::lineLength)
                     .Field("turbulenceIntensity", &TurbulentWindView::turbulenceIntensity)
                     .Field("lineColor", &TurbulentWindView::lineColor);
} // namespace

void TurbulentWindView::OnStart() {
    for (int32_t i = 0; i < lineCount; ++i)
        CreateHairLine(i);
}

void TurbulentWindView::CreateHairLine(int32_t index) {
    GameObject* hair =
        SceneManager::Instance().CreateObject("HairLine_" + std::to_string(index), &transform());
    auto* line = hair->AddComponent<LineRenderer>();
    line->sortingOrder = sortingOrder;
    line->startWidth = START_WIDTH;
    line->endWidth = END_WIDTH;
    line->startColor = line->endColor = lineColor;
    line->useWorldSpace = true;
    // A negative count becomes 0, because cast to size_t it would ask for a huge vector.
    const int32_t count = segmentCount < 0 ? 0 : segmentCount;
    std::vector<Vec2> points(static_cast<size_t>(count));
    const Vec2 centre = transform().position().xy();
    const Vec2 s = centre + (Random::InsideUnitSphere() * 0.5f).xy();
    // An offset of zero gives no direction, so that strand is shaped by the noise alone.
    const Vec2 direction = HazardSupport::NormalizedOrZero(s - centre);
    if (count > 0) points[0] = s;
    for (int32_t i = 1; i < count; ++i) {
        // Reaches 1 at the last point: with 50 points and length 2, point 49 lies 2 units along
        // before noise. A count of 1 never enters the loop, so the divisor is not zero.
        const float u = static_cast<float>(i) / static_cast<float>(count - 1);
        const float along = u * lineLength;
        const float k = turbulenceIntensity * static_cast<float>(i);
        points[static_cast<size_t>(i)] = {s.x + direction.x * along + PerlinNoise(k, 0) - 0.5f,
                                          s.y + direction.y * along + PerlinNoise(0, k) - 0.5f};
    }
    line->SetPositions(std::move(points));
    lineRenderers.emplace_back(line);
}
