#pragma once
#include "platform/Math.h"

#include <string>
#include <vector>

class Transform;

// A 2D affine map: p' = origin + axisX * p.x + axisY * p.y.
struct Affine2D {
    Vec2 axisX{1, 0}, axisY{0, 1}, origin{};
    Vec2 Apply(Vec2 p) const { return origin + axisX * p.x + axisY * p.y; }
    bool NearlyEquals(const Affine2D& other, float tolerance = 1e-5f) const;
    // The map from a transform's local space to world space (scale, mirror and rotation included).
    static Affine2D Of(const Transform& transform);
    // The map from world space into the frame of a body at `position` turned by `degrees`.
    static Affine2D IntoFrame(Vec2 position, float degrees);
    Affine2D Then(const Affine2D& outer) const;
};

// One convex piece of a collision shape: a circle, or a convex polygon the physics engine accepts.
struct ShapePiece2D {
    bool isCircle = false;
    Vec2 center{};
    float radius = 0;
    std::vector<Vec2> points;
};

struct Bounds2D {
    Vec2 min{}, max{};
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
};

namespace PhysicsGeometry2D {
inline constexpr int MAX_POLYGON_POINTS = 8;
// Points closer than this are merged by the physics engine (half its linear slop).
inline constexpr float WELD_DISTANCE = 0.0025f;
inline constexpr float MIN_PIECE_AREA = 1e-5f;

float SignedArea(const std::vector<Vec2>& polygon);
// True when the points, once merged, span a convex piece of usable area.
bool IsUsableConvex(const std::vector<Vec2>& points);
// Splits a simple polygon (either winding) into convex pieces of at most MAX_POLYGON_POINTS
// corners; false when it crosses itself or has no area.
bool ConvexPieces(const std::vector<Vec2>& polygon, std::vector<ShapePiece2D>& out);
Bounds2D BoundsOf(const std::vector<ShapePiece2D>& pieces);
// Same pieces regardless of corner order, so a mirrored symmetric shape counts as unchanged.
bool SamePieces(const std::vector<ShapePiece2D>& a, const std::vector<ShapePiece2D>& b,
                float tolerance = 1e-4f);
// Short numbers for messages: "(1.5, -2)".
std::string Text(Vec2 v);
std::string Text(float f);
} // namespace PhysicsGeometry2D
