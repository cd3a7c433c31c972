/*
 * Draws a filled circle or box, sized in world units, by converting it to screen pixels through
 * the camera. A circle needs just a centre and a radius, while a box goes out as a polygon of four
 * transformed corners.
 */
#include "platform/ShapeRenderer.h"

#include "platform/Camera2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"

#include <algorithm>

namespace {
const auto reg = ComponentType<ShapeRenderer>("ShapeRenderer")
                     .Setter<std::string>("shape",
                                          [](ShapeRenderer& s, const std::string& v) {
                                              // Any text other than "circle" gives a box.
                                              s.shape = v == "circle" ? ShapeRenderer::Shape::Circle
                                                                      : ShapeRenderer::Shape::Box;
                                          })
                     .Field("size", &ShapeRenderer::size)
                     .Field("color", &ShapeRenderer::color)
                     .Field("sortingOrder", &ShapeRenderer::sortingOrder);
}

void ShapeRenderer::Draw(Renderer& renderer, const Camera2D& camera) {
    const Vec3 scale = transform().lossyScale();
    const float w = size.x * scale.x, h = size.y * scale.y;
    const float ppu = camera.PixelsPerUnit(renderer.height());
    const Transform& t = transform();
    const Vec2 centre = camera.WorldToScreen(t.RenderPosition(), renderer.width(), renderer.height());
    if (shape == Shape::Circle) {
        // The larger scaled side is the diameter, so uneven scaling still draws a circle: 2 by 1
        // units at 50 pixels per unit gives a radius of 50.
        renderer.FillCircle(centre, 0.5f * std::max(w, h) * ppu, color);
        return;
    }
    // Corners through the full transform, so rotated boxes stay boxes.
    const Vec2 offset = t.RenderPosition() - t.position().xy();
    std::vector<Vec2> corners;
    // The corners run round the outline in order, so the polygon does not cross itself.
    // TransformPoint starts from the object's position, and the offset moves each corner to where
    // the object is rendered.
    for (Vec2 c : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{0.5f, 0.5f}, Vec2{-0.5f, 0.5f}})
        corners.push_back(camera.WorldToScreen(t.TransformPoint({c.x * size.x, c.y * size.y}) + offset,
                                               renderer.width(), renderer.height()));
    renderer.FillPolygon(corners, color);
}
