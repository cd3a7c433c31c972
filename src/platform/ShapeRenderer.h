#pragma once
#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/WorldDrawable.h"

// A filled box or circle in world units, centred on its object.
class ShapeRenderer : public WorldDrawable {
  public:
    enum class Shape { Box, Circle };
    Shape shape = Shape::Box;
    Vec2 size{1, 1};
    Color color{1, 1, 1, 1};
    void Draw(Renderer& renderer, const Camera2D& camera) override;
};
