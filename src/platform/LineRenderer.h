#pragma once
#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/WorldDrawable.h"

#include <vector>

// A strip of segments through its points, in the object's space or in world space, its width and
// colour blending from the first point to the last; `loop` closes it back to the first point.
class LineRenderer : public WorldDrawable {
  public:
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};

    int positionCount() const { return static_cast<int>(points.size()); }
    // Growing keeps the points there and adds copies of the last one (or the origin).
    void SetPositionCount(int count);
    void SetPosition(int index, Vec2 point);
    Vec2 GetPosition(int index) const;
    void SetPositions(std::vector<Vec2> value) { points = std::move(value); }
    const std::vector<Vec2>& positions() const { return points; }

    void Draw(Renderer& renderer, const Camera2D& camera) override;

  private:
    std::vector<Vec2> points;
};
