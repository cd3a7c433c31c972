/*
 * Draws a line of text at its object's place in the world, turning world units into pixels through
 * the camera on each Draw.
 */
#include "platform/WorldText.h"

#include "platform/Camera2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"

#include <cmath>

namespace {
const auto reg = ComponentType<WorldText>("WorldText")
                     .Field("text", &WorldText::text)
                     .Field("height", &WorldText::height)
                     .Field("color", &WorldText::color)
                     .Field("bold", &WorldText::bold)
                     .Field("sortingOrder", &WorldText::sortingOrder);
}

void WorldText::Draw(Renderer& renderer, const Camera2D& camera) {
    if (text.empty()) return;
    TextStyle style;
    // At 100 pixels per unit a height of 0.25 gives 25 pixels.
    style.pixelSize = static_cast<int>(std::lround(height * camera.PixelsPerUnit(renderer.height())));
    style.color = color;
    style.bold = bold;
    style.align = TextAlign::Center;
    style.wrap = false;
    const Vec2 c = camera.WorldToScreen(transform().RenderPosition(), renderer.width(), renderer.height());
    const float boxH = static_cast<float>(style.pixelSize) * 2;
    // The box is centred on the object's screen point: at 25 pixels it is 50 high and starts 25
    // above.
    renderer.DrawText(text, style, {c.x - 1000, c.y - boxH / 2, 2000, boxH});
}
