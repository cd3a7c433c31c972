/*
 * Registers the box's size with the shared collider fields and turns the rectangle into one convex
 * piece of four points in the target space.
 */
#include "platform/BoxCollider2D.h"

#include "platform/ColliderFields2D.h"

#include <cmath>

namespace {
const auto reg = WithColliderFields(ComponentType<BoxCollider2D>("BoxCollider2D"))
                     .Setter<Vec2>("size", [](BoxCollider2D& c, const Vec2& v) { c.SetSize(v); });
}

void BoxCollider2D::SetSize(Vec2 value) {
    boxSize = value;
    ShapeChanged();
}

bool BoxCollider2D::BuildPieces(const Affine2D& toSpace, std::vector<ShapePiece2D>& out,
                                std::string& problem) const {
    // Written as a negated "all good" test so that NaN, which fails every comparison, is refused
    // too.
    if (!(boxSize.x > 0 && boxSize.y > 0 && std::isfinite(boxSize.x) && std::isfinite(boxSize.y))) {
        problem = "size must be positive, got " + PhysicsGeometry2D::Text(boxSize);
        return false;
    }
    const Vec2 h = boxSize * 0.5f, c = offset();
    ShapePiece2D piece;
    // Corners go round the edge in order: size (2, 1) at offset (0, 0) gives (-1, -0.5), (1,
    // -0.5), (1, 0.5), (-1, 0.5) before toSpace.
    for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
        piece.points.push_back(toSpace.Apply(c + corner));
    // Checked after the transform, since a small scale can flatten a valid size.
    if (!PhysicsGeometry2D::IsUsableConvex(piece.points)) {
        problem = "size " + PhysicsGeometry2D::Text(boxSize) + " is too small at this scale";
        return false;
    }
    out.push_back(std::move(piece));
    return true;
}
