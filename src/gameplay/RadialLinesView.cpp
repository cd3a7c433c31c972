/*
 * Animates all spokes through one LineRenderer by rewriting its points each frame. OnStart sizes
 * the line and the four buffers for numPoints, so raising numPoints later would index past them.
 * OnFrame moves one outward and one inward distance per spoke and turns them into points, with the
 * outward pairs in the first half of the line and the inward pairs in the second.
 */
#include "gameplay/RadialLinesView.h"

#include "gameplay/GameplayLinks.h"
#include "gameplay/HazardSupport.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/Time.h"

#include <algorithm>
#include <numbers>

namespace {
const auto reg = ComponentType<RadialLinesView>("RadialLinesView")
                     .Field("activationDistance", &RadialLinesView::activationDistance)
                     .Field("numPoints", &RadialLinesView::numPoints)
                     .Field("radius", &RadialLinesView::radius)
                     .Field("speed", &RadialLinesView::speed)
                     .Field("lineColor", &RadialLinesView::lineColor);
} // namespace

Vec2 RadialLinesView::SpokeEnd(int32_t i, Vec2 centre) const {
    // Spreads the spokes evenly over the full circle: with 50 points they stand 7.2 degrees apart,
    // and i = 25 points left. numPoints must not be zero here.
    const float phi = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(numPoints);
    return centre + Vec2{std::cos(phi), std::sin(phi)} * radius;
}

void RadialLinesView::OnStart() {
    player = HazardSupport::FindPlayer();
    numPoints = std::max(0, numPoints);
    auto* line = gameObject().AddComponent<LineRenderer>();
    lineRenderer = line;
    HazardSupport::SetLineLook(*line, lineColor, LINE_WIDTH, SORTING_ORDER);
    line->useWorldSpace = true;
    line->loop = false;
    // Each spoke takes four points, a centre and a tip for both dashes. With 50 spokes that is 200
    // points, and spoke 3 uses 6, 7, 106 and 107.
    line->SetPositionCount(4 * numPoints);
    const auto n = static_cast<size_t>(numPoints);
    const Vec2 c = transform().position().xy();
    outwardPoints.assign(n, c);
    inwardPoints.assign(n, c);
    outwardDistances.assign(n, 0);
    inwardDistances.assign(n, radius);
    for (int32_t i = 0; i < numPoints; ++i)
        inwardPoints[static_cast<size_t>(i)] = SpokeEnd(i, c);
    halfRadius = radius / 2;
}

void RadialLinesView::OnFrame() {
    if (GameplayLinks::IsDisplayMarketingButtons()) return;
    // The radius check also protects the divisions by radius below.
    if (!player || !lineRenderer || numPoints <= 0 || radius <= 0) return;
    const Vec3 position = transform().position();
    if (HazardSupport::Distance(player->transform.position(), position) > activationDistance) return;
    const Vec2 c = position.xy();
    const float step = speed * Time::deltaTime();
    for (int32_t i = 0; i < numPoints; ++i) {
        const auto k = static_cast<size_t>(i);
        const Vec2 e = SpokeEnd(i, c);
        float& out = outwardDistances[k];
        out += step;
        if (out >= radius) out = 0;
        outwardPoints[k] = c + (e - c) * std::clamp(out / radius, 0.0f, 1.0f);
        // Holds the distance left to the centre, so it counts down from radius. At 4 of 5 the tip
        // lies a fifth of the way in from the rim.
        float& in = inwardDistances[k];
        in -= step;
        if (in <= 0) in = radius;
        inwardPoints[k] = e + (c - e) * std::clamp((radius - in) / radius, 0.0f, 1.0f);
        // Every dash tip is reached from the centre and back, so the one line reads as spokes;
        // threaded tip to tip it would draw two rings instead.
        lineRenderer->SetPosition(2 * i, c);
        // A hidden dash has its tip on the centre and so no length. Both distances start a cycle
        // together, so with radius 5 and speed 1 the two dashes show for 2.5 s and then vanish for
        // 2.5 s.
        lineRenderer->SetPosition(2 * i + 1, out < halfRadius ? outwardPoints[k] : c);
        lineRenderer->SetPosition(2 * (numPoints + i), c);
        lineRenderer->SetPosition(2 * (numPoints + i) + 1, in > halfRadius ? inwardPoints[k] : c);
    }
}
