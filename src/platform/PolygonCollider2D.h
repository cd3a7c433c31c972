#pragma once
#include "platform/Collider2D.h"

// A polygon through `points` (local space, either winding, convex or not, not crossing itself),
// shifted by the offset.
class PolygonCollider2D : public Collider2D {
  public:
    const std::vector<Vec2>& points() const { return outline; }
    void SetPoints(std::vector<Vec2> value);

    bool BuildPieces(const Affine2D& toSpace, std::vector<ShapePiece2D>& out,
                     std::string& problem) const override;

  private:
    std::vector<Vec2> outline{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};
