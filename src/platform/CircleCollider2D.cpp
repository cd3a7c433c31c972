/*
 * Turns a circle's radius and offset into a single round piece for the physics code, and registers
 * the component for scene files.
 */
#include "platform/CircleCollider2D.h"

#include "platform/ColliderFields2D.h"

#include <algorithm>
#include <cmath>

namespace {
const auto reg = WithColliderFields(ComponentType<CircleCollider2D>("CircleCollider2D"))
                     .Setter<float>("radius", [](CircleCollider2D& c, const float& v) { c.SetRadius(v); });
}

void CircleCollider2D::SetRadius(float value) {
    circleRadius = value;
    ShapeChanged();
}

bool CircleCollider2D::BuildPieces(const Affine2D& toSpace, std::vector<ShapePiece2D>& out,
                                   std::string& problem) const {
    // The longer axis decides the size: radius 0.5 with axis lengths 2 and 3 gives 1.5.
    const float scaled = circleRadius * std::max(toSpace.axisX.Length(), toSpace.axisY.Length());
    // The negated comparisons here and below also refuse NaN, which fails every comparison.
    if (!(circleRadius > 0 && std::isfinite(circleRadius))) {
        problem = "radius must be positive, got " + PhysicsGeometry2D::Text(circleRadius);
        return false;
    }
    if (!(scaled >= PhysicsGeometry2D::WELD_DISTANCE)) {
        problem = "radius " + PhysicsGeometry2D::Text(circleRadius) + " is too small at this scale";
        return false;
    }
    out.push_back({true, toSpace.Apply(offset()), scaled, {}});
    return true;
}
