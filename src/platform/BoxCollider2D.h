#pragma once
#include "platform/Collider2D.h"

// A rectangle of `size` centred on the offset.
class BoxCollider2D : public Collider2D {
  public:
    Vec2 size() const { return boxSize; }
    void SetSize(Vec2 value);

    bool BuildPieces(const Affine2D& toSpace, std::vector<ShapePiece2D>& out,
                     std::string& problem) const override;

  private:
    Vec2 boxSize{1, 1};
};
