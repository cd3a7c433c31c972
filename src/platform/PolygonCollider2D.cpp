/*
 * Holds an outline that BuildPieces places in the requested space and splits into convex pieces
 * for the physics. SetPoints accepts whatever it is given; too few points or an unusable shape
 * show up only when the pieces are built.
 */
#include "platform/PolygonCollider2D.h"

#include "platform/ColliderFields2D.h"

namespace {
const auto reg = WithColliderFields(ComponentType<PolygonCollider2D>("PolygonCollider2D"))
                     .Setter<std::vector<Vec2>>(
                         "points", [](PolygonCollider2D& c, const std::vector<Vec2>& v) { c.SetPoints(v); });
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> value) {
    outline = std::move(value);
    ShapeChanged();
}

bool PolygonCollider2D::BuildPieces(const Affine2D& toSpace, std::vector<ShapePiece2D>& out,
                                    std::string& problem) const {
    if (outline.size() < 3) {
        problem = "needs at least 3 points, got " + std::to_string(outline.size());
        return false;
    }
    std::vector<Vec2> placed;
    // The offset is added before the transform, so it turns and scales with the object.
    for (Vec2 p : outline)
        placed.push_back(toSpace.Apply(p + offset()));
    // A mirror turns the winding around; the pieces do not care.
    if (!PhysicsGeometry2D::ConvexPieces(placed, out)) {
        problem = "its points cross each other or enclose no area";
        return false;
    }
    return true;
}
