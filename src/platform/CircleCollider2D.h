#pragma once
#include "platform/Collider2D.h"

// A circle of `radius` around the offset; the larger of the x and y scales sizes it.
class CircleCollider2D : public Collider2D {
  public:
    float radius() const { return circleRadius; }
    void SetRadius(float value);

    bool BuildPieces(const Affine2D& toSpace, std::vector<ShapePiece2D>& out,
                     std::string& problem) const override;

  private:
    float circleRadius = 0.5f;
};
