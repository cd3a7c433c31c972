/*
 * Prepares collision outlines for the physics engine and supplies the affine maps that move points
 * between frames. ConvexPieces welds close corners, turns the outline counter-clockwise, then
 * either cuts a convex one into a fan or hands any other to ear clipping. Welding comes first
 * because the convexity and area tests must see the corners that the engine will keep. The rest
 * measures, compares and prints shapes.
 */
#include "platform/PhysicsGeometry2D.h"

#include "platform/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace {
// Positive when b lies counter-clockwise from a, negative when clockwise, zero when they are
// parallel. The turn, area and triangle tests below rest on this sign.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

bool Near(Vec2 a, Vec2 b, float tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// Compares with every point kept so far, not just the previous one, so a closing corner that
// repeats the first is dropped too. The first of a close group stays and the order is kept.
std::vector<Vec2> Welded(const std::vector<Vec2>& points) {
    std::vector<Vec2> out;
    for (Vec2 p : points) {
        const bool unique = std::none_of(out.begin(), out.end(), [p](Vec2 q) {
            return (p - q).Length() < PhysicsGeometry2D::WELD_DISTANCE;
        });
        if (unique) out.push_back(p);
    }
    return out;
}

bool IsConvex(const std::vector<Vec2>& polygon) {
    const size_t n = polygon.size();
    float turning = 0;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 e1 = polygon[(i + 1) % n] - polygon[i];
        const Vec2 e2 = polygon[(i + 2) % n] - polygon[(i + 1) % n];
        const float c = Cross(e1, e2);
        // Nearly straight corners count as no turn, so rounding noise along an edge does not make
        // an outline look concave.
        const int s = c > 1e-7f ? 1 : (c < -1e-7f ? -1 : 0);
        if (s != 0 && sign != 0 && s != sign) return false;
        if (s != 0) sign = s;
        // Adds the signed angle between the two edges. A square gives four quarter turns, one full
        // turn in all; a five-pointed star gives five turns of 144 degrees, which is two full
        // turns, and fails the test below.
        turning += std::atan2(c, e1.x * e2.x + e1.y * e2.y);
    }
    // A star winds twice with turns of one sign; a convex outline turns exactly once.
    return std::fabs(std::fabs(turning) - 2 * std::numbers::pi_v<float>) < 1e-2f;
}

// Expects a counter-clockwise triangle. Points on its border count as inside, so a corner touching
// a candidate ear also blocks it.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon into triangles.
bool Triangulate(std::vector<Vec2> polygon, std::vector<ShapePiece2D>& out) {
    // Holds indices into `polygon`, so cutting off a corner shortens the ring while the points
    // stay where they are.
    std::vector<size_t> ring(polygon.size());
    for (size_t i = 0; i < ring.size(); ++i)
        ring[i] = i;
    while (ring.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < ring.size() && !clipped; ++i) {
            const size_t ip = ring[(i + ring.size() - 1) % ring.size()], ic = ring[i],
                         in = ring[(i + 1) % ring.size()];
            const Vec2 a = polygon[ip], b = polygon[ic], c = polygon[in];
            const float turn = Cross(b - a, c - b);
            if (std::fabs(turn) <= 1e-9f) { // a straight corner adds nothing
                ring.erase(ring.begin() + static_cast<long>(i));
                clipped = true;
                break;
            }
            // In a counter-clockwise ring a negative turn is an inward corner, which cannot be an
            // ear.
            if (turn < 0) continue;
            bool empty = true;
            for (size_t k : ring)
                if (k != ip && k != ic && k != in && InTriangle(polygon[k], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            // A sliver below the minimum area is left out, but its corner is still removed so that
            // the ring keeps shrinking.
            if (std::fabs(Cross(b - a, c - a)) * 0.5f >= PhysicsGeometry2D::MIN_PIECE_AREA)
                out.push_back({false, {}, 0, {a, b, c}});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
        }
        // A full round without an ear means the outline is not a simple polygon. Giving up here
        // also keeps the outer loop from running for ever. Triangles found so far remain in `out`.
        if (!clipped) return false;
    }
    if (ring.size() == 3) {
        std::vector<Vec2> last{polygon[ring[0]], polygon[ring[1]], polygon[ring[2]]};
        if (std::fabs(PhysicsGeometry2D::SignedArea(last)) >= PhysicsGeometry2D::MIN_PIECE_AREA)
            out.push_back({false, {}, 0, last});
    }
    return true;
}
} // namespace

bool Affine2D::NearlyEquals(const Affine2D& o, float tolerance) const {
    return Near(axisX, o.axisX, tolerance) && Near(axisY, o.axisY, tolerance) &&
           Near(origin, o.origin, tolerance);
}

Affine2D Affine2D::Of(const Transform& transform) {
    // Reads the map off three probe points: the images of the two unit points, less the image of
    // the origin, are the axes.
    const Vec2 o = transform.TransformPoint({0, 0});
    return {transform.TransformPoint({1, 0}) - o, transform.TransformPoint({0, 1}) - o, o};
}

Affine2D Affine2D::IntoFrame(Vec2 position, float degrees) {
    // For a body at (2, 0) turned by 90 degrees the axes become (0, -1) and (1, 0) and the origin
    // (0, 2). The world point (2, 1) then maps to (1, 0), one unit along the body's own x axis.
    const float cs = std::cos(degrees * kDegToRad), sn = std::sin(degrees * kDegToRad);
    // The inverse turn, followed by the inverse shift.
    const Vec2 ax{cs, -sn}, ay{sn, cs};
    return {ax, ay, (ax * position.x + ay * position.y) * -1.0f};
}

// Applies this map first and `outer` second. The axes are directions and pass through outer's axes
// only, while the origin is a point and takes outer's shift as well.
Affine2D Affine2D::Then(const Affine2D& outer) const {
    return {outer.axisX * axisX.x + outer.axisY * axisX.y, outer.axisX * axisY.x + outer.axisY * axisY.y,
            outer.Apply(origin)};
}

namespace PhysicsGeometry2D {

// Shoelace sum, positive for counter-clockwise outlines. The unit square (0,0), (1,0), (1,1),
// (0,1) gives 1, and the same corners in reverse give -1.
float SignedArea(const std::vector<Vec2>& polygon) {
    float area = 0;
    for (size_t i = 0; i < polygon.size(); ++i)
        area += Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    return area * 0.5f;
}

bool IsUsableConvex(const std::vector<Vec2>& points) {
    const std::vector<Vec2> merged = Welded(points);
    // The size test stands before IsConvex, which relies on having enough corners to form edges.
    // Either winding passes, since the area is compared without its sign.
    return merged.size() >= 3 && merged.size() <= MAX_POLYGON_POINTS && IsConvex(merged) &&
           std::fabs(SignedArea(merged)) >= MIN_PIECE_AREA;
}

bool ConvexPieces(const std::vector<Vec2>& polygon, std::vector<ShapePiece2D>& out) {
    // A NaN would slip through the comparisons below, as each of them is false for it.
    for (Vec2 p : polygon)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    std::vector<Vec2> ring = Welded(polygon);
    if (ring.size() < 3 || std::fabs(SignedArea(ring)) < MIN_PIECE_AREA) return false;
    // Triangulate takes only left turns as ears, so a clockwise ring has to be reversed first.
    if (SignedArea(ring) < 0) std::reverse(ring.begin(), ring.end());
    if (!IsConvex(ring)) return Triangulate(ring, out);
    // A convex outline with many corners becomes a fan of pieces sharing the first corner.
    for (size_t start = 1; start + 1 < ring.size(); start += MAX_POLYGON_POINTS - 2) {
        ShapePiece2D piece;
        piece.points.push_back(ring[0]);
        // Takes up to seven corners after the shared first one. With ten corners the first piece
        // is 0 to 7 and the second is 0, 7, 8, 9; both use corner 7, so no gap opens between them.
        for (size_t k = start; k < ring.size() && piece.points.size() < MAX_POLYGON_POINTS; ++k)
            piece.points.push_back(ring[k]);
        if (piece.points.size() >= 3 && std::fabs(SignedArea(piece.points)) >= MIN_PIECE_AREA)
            out.push_back(std::move(piece));
    }
    return true;
}

Bounds2D BoundsOf(const std::vector<ShapePiece2D>& pieces) {
    if (pieces.empty()) return {};
    // Starts inside out, so the first piece replaces both ends. The early return above keeps these
    // infinities from reaching the caller when there are no pieces.
    Bounds2D b{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    auto grow = [&b](Vec2 lo, Vec2 hi) {
        b.min = {std::min(b.min.x, lo.x), std::min(b.min.y, lo.y)};
        b.max = {std::max(b.max.x, hi.x), std::max(b.max.y, hi.y)};
    };
    for (const ShapePiece2D& piece : pieces) {
        if (piece.isCircle)
            grow(piece.center - Vec2{piece.radius, piece.radius},
                 piece.center + Vec2{piece.radius, piece.radius});
        for (Vec2 p : piece.points)
            grow(p, p);
    }
    return b;
}

bool SamePieces(const std::vector<ShapePiece2D>& a, const std::vector<ShapePiece2D>& b, float tolerance) {
    if (a.size() != b.size()) return false;
    // Pieces are matched by their place in the list, so the same pieces in another order count as
    // different; only corners within a piece may be reordered.
    for (size_t i = 0; i < a.size(); ++i) {
        const ShapePiece2D &p = a[i], &q = b[i];
        if (p.isCircle != q.isCircle || p.points.size() != q.points.size()) return false;
        if (p.isCircle &&
            (!Near(p.center, q.center, tolerance) || std::fabs(p.radius - q.radius) > tolerance))
            return false;
        for (Vec2 v : p.points)
            if (std::none_of(q.points.begin(), q.points.end(), [&](Vec2 w) { return Near(v, w, tolerance); }))
                return false;
    }
    return true;
}

std::string Text(float f) {
    // A stream drops trailing zeros, so 1.5 prints as "1.5", where std::to_string would give
    // "1.500000".
    std::ostringstream out;
    out << f;
    return out.str();
}

std::string Text(Vec2 v) {
    return "(" + Text(v.x) + ", " + Text(v.y) + ")";
}

} // namespace PhysicsGeometry2D
