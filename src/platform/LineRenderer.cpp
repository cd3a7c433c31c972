/*
 * Draws a polyline as one strip of triangles whose width and colour run from start to end. Draw
 * projects the points to the screen, places two vertices at each of them, one on either side of
 * the line, and joins neighbouring pairs with two triangles.
 */
#include "platform/LineRenderer.h"

#include "platform/Camera2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"

#include <algorithm>

namespace {
const auto reg = ComponentType<LineRenderer>("LineRenderer")
                     .Field("useWorldSpace", &LineRenderer::useWorldSpace)
                     .Field("loop", &LineRenderer::loop)
                     .Field("startWidth", &LineRenderer::startWidth)
                     .Field("endWidth", &LineRenderer::endWidth)
                     .Field("startColor", &LineRenderer::startColor)
                     .Field("endColor", &LineRenderer::endColor)
                     .Field("sortingOrder", &LineRenderer::sortingOrder)
                     .Setter<std::vector<Vec2>>(
                         "positions", [](LineRenderer& l, const std::vector<Vec2>& p) { l.SetPositions(p); });

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
} // namespace

void LineRenderer::SetPositionCount(int count) {
    count = std::max(0, count);
    // Added points repeat the last one, so growing the line does not change its shape until they
    // are set.
    const Vec2 fill = points.empty() ? Vec2{} : points.back();
    points.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, Vec2 point) {
    if (index >= 0 && index < positionCount()) points[static_cast<size_t>(index)] = point;
}

Vec2 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? points[static_cast<size_t>(index)] : Vec2{};
}

void LineRenderer::Draw(Renderer& renderer, const Camera2D& camera) {
    const size_t n = points.size();
    if (n < 2) return;
    const int sw = renderer.width(), sh = renderer.height();
    const float ppu = camera.PixelsPerUnit(sh);
    const Transform& t = transform();
    // Kept between draws so that a busy frame does not allocate.
    static std::vector<Vec2> screen;
    // These buffers are shared by all line renderers, so each draw clears them first and draws
    // must not overlap.
    static std::vector<ColoredVertex> vertices;
    static std::vector<int> indices;
    screen.clear();
    for (Vec2 p : points)
        screen.push_back(camera.WorldToScreen(useWorldSpace ? p : t.TransformPoint(p), sw, sh));
    // Repeating the first point closes the line; the repeat takes the end width and colour.
    if (loop) screen.push_back(screen.front());

    const size_t count = screen.size();
    vertices.clear();
    indices.clear();
    for (size_t i = 0; i < count; ++i) {
        // Runs from 0 to 1 by point index, not by distance. At least two points are present here,
        // so the divisor is not 0.
        const float f = static_cast<float>(i) / static_cast<float>(count - 1);
        // The joint's normal averages its two segments so the strip has no gaps at the bends.
        const Vec2 before = i > 0 ? screen[i] - screen[i - 1] : screen[1] - screen[0];
        const Vec2 after = i + 1 < count ? screen[i + 1] - screen[i] : before;
        // The floor avoids dividing by zero when neighbouring points coincide.
        const float lb = std::max(before.Length(), 1e-4f), la = std::max(after.Length(), 1e-4f);
        Vec2 dir{before.x / lb + after.x / la, before.y / lb + after.y / la};
        const float ld = dir.Length();
        // When the line doubles straight back the two directions cancel out, and the incoming one
        // is used instead.
        dir = ld > 1e-4f ? dir * (1.0f / ld) : Vec2{before.x / lb, before.y / lb};
        const Vec2 normal{-dir.y, dir.x};
        // Widths are in world units; ppu turns them into pixels, and half goes to each side.
        const float half = 0.5f * ppu * (startWidth + (endWidth - startWidth) * f);
        const Color c = Mix(startColor, endColor, f);
        vertices.push_back({screen[i] + normal * half, c});
        vertices.push_back({screen[i] - normal * half, c});
        if (i + 1 < count) {
            // Point i owns vertices 2i and 2i + 1. For i = 1 the triangles are 2, 3, 4 and 3, 5,
            // 4.
            const int k = static_cast<int>(i * 2);
            indices.insert(indices.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
        }
    }
    renderer.FillTriangles(vertices, indices);
}
