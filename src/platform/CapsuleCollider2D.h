#pragma once
#include "platform/Collider2D.h"

enum class CapsuleDirection2D { Vertical, Horizontal };

// A rectangle of `size` with round ends: a vertical capsule is `size.x` wide with half circles at
// the top and bottom, a horizontal one at the left and right.
class CapsuleCollider2D : public Collider2D {
  public:
    Vec2 size() const { return capsuleSize; }
    void SetSize(Vec2 value);
    CapsuleDirection2D direction() const { return capsuleDirection; }
    void SetDirection(CapsuleDirection2D value);

    bool BuildPieces(const Affine2D& toSpace, std::vector<ShapePiece2D>& out,
                     std::string& problem) const override;

  private:
    Vec2 capsuleSize{0.5f, 1};
    CapsuleDirection2D capsuleDirection = CapsuleDirection2D::Vertical;
};
