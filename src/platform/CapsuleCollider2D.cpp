/*
 * Registers the capsule's size and direction and builds its shape from up to three convex pieces:
 * a circle at each end and a rectangle between them. Sizes are measured along the transformed axes
 * first, so the ends stay circles under uneven scale. A capsule no longer than it is wide becomes
 * a single circle.
 */
#include "platform/CapsuleCollider2D.h"

#include "platform/ColliderFields2D.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

// Lets the registry read the direction from JSON. It has to stand before the registration below,
// which uses it.
template <>
struct FieldCodec<CapsuleDirection2D> {
    // The returned string is the error, empty on success; on an error `out` is left unchanged.
    static std::string Read(const nlohmann::json& value, CapsuleDirection2D& out) {
        if (value == "vertical")
            out = CapsuleDirection2D::Vertical;
        else if (value == "horizontal")
            out = CapsuleDirection2D::Horizontal;
        else
            return "expected \"vertical\" or \"horizontal\", got " + value.dump();
        return "";
    }
};

namespace {
const auto reg =
    WithColliderFields(ComponentType<CapsuleCollider2D>("CapsuleCollider2D"))
        .Setter<Vec2>("size", [](CapsuleCollider2D& c, const Vec2& v) { c.SetSize(v); })
        .Setter<CapsuleDirection2D>(
            "direction", [](CapsuleCollider2D& c, const CapsuleDirection2D& d) { c.SetDirection(d); });
}

void CapsuleCollider2D::SetSize(Vec2 value) {
    capsuleSize = value;
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D value) {
    capsuleDirection = value;
    ShapeChanged();
}

bool CapsuleCollider2D::BuildPieces(const Affine2D& toSpace, std::vector<ShapePiece2D>& out,
                                    std::string& problem) const {
    if (!(capsuleSize.x > 0 && capsuleSize.y > 0 && std::isfinite(capsuleSize.x) &&
          std::isfinite(capsuleSize.y))) {
        problem = "size must be positive, got " + PhysicsGeometry2D::Text(capsuleSize);
        return false;
    }
    // Built in scaled space so that a stretched capsule keeps round ends.
    const float lx = toSpace.axisX.Length(), ly = toSpace.axisY.Length();
    // Both lengths are divisors just below, so a flattened axis must be refused first.
    if (lx < 1e-6f || ly < 1e-6f) {
        problem = "the object's scale flattens the capsule";
        return false;
    }
    const bool vertical = capsuleDirection == CapsuleDirection2D::Vertical;
    // Unit vectors: `across` spans the width and `along` joins the two end centres, whichever way
    // the capsule points.
    const Vec2 across = vertical ? toSpace.axisX * (1 / lx) : toSpace.axisY * (1 / ly);
    const Vec2 along = vertical ? toSpace.axisY * (1 / ly) : toSpace.axisX * (1 / lx);
    const float width = vertical ? capsuleSize.x * lx : capsuleSize.y * ly;
    const float length = vertical ? capsuleSize.y * ly : capsuleSize.x * lx;
    const float r = width * 0.5f;
    // A vertical (1, 3) at scale 1 gives r 0.5 and half 1, so 3 from tip to tip. With x scaled by
    // 2, r is 1 and half 0.5, still 3. Size (2, 1) would give -0.5, which is clamped to 0.
    const float half = std::max(0.0f, length * 0.5f - r);
    const Vec2 c = toSpace.Apply(offset());
    if (r < PhysicsGeometry2D::WELD_DISTANCE) {
        problem = "size " + PhysicsGeometry2D::Text(capsuleSize) + " is too small at this scale";
        return false;
    }
    out.push_back({true, c + along * half, r, {}});
    // The end centres all but coincide here, so the first circle is the whole shape and a
    // rectangle would be too thin.
    if (half <= PhysicsGeometry2D::WELD_DISTANCE) return true;
    out.push_back({true, c - along * half, r, {}});
    ShapePiece2D middle;
    // Multiplying by s * t swaps the side on the second pass, so the corners go round the edge:
    // (r, -half), (-r, -half), (-r, half), (r, half) as across and along. With t alone the outline
    // would cross itself.
    for (float s : {-1.0f, 1.0f})
        for (float t : {-1.0f, 1.0f})
            middle.points.push_back(c + across * (r * s * t) + along * (half * s));
    out.push_back(std::move(middle));
    return true;
}
