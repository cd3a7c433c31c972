/*
 * Answers ray casts and overlap questions against a scene's physics world. Each query first checks
 * its arguments, then calls Sync() so that waiting shapes and moved transforms count, and then
 * lets Box2D walk its broad phase with a collector as the callback. The collectors drop what the
 * filter refuses and keep the hits; the public methods turn those into distances or object lists.
 * Unusable input gives an empty result.
 */
#include "platform/EngineLog.h"
#include "platform/GameObject.h"
#include "platform/PhysicsInternal2D.h"

#include <algorithm>
#include <cmath>

namespace {
// Casts longer than this lose precision in single floats; no level comes close to it.
constexpr float LONGEST_CAST = 10000.0f;

// Both collectors ask this, so the ignore-raycast layer is left out of overlaps as well as rays,
// and no filter setting brings it back.
bool Accepts(const Collider2D* c, QueryFilter2D filter) {
    return c && (filter.hitTriggers || !c->IsTrigger()) &&
           c->gameObject().layer != GameObject::IGNORE_RAYCAST_LAYER;
}

// Box2D reports fixtures along a ray in no fixed order, and the value returned steers it: -1 skips
// the fixture, a fraction cuts the ray off there, 1 goes on at full length.
class RayCollector : public b2RayCastCallback {
  public:
    RayCollector(QueryFilter2D filter, bool nearestOnly) : filter(filter), nearestOnly(nearestOnly) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* c = PhysicsBodies2D::ColliderOf(*fixture);
        if (!Accepts(c, filter)) return -1; // look past it
        RaycastHit2D* hit = nullptr;
        // Once a hit at 0.3 is held, a fixture reported at 0.5 changes nothing and 0.3 is returned
        // again, which keeps the ray cut at the best hit.
        if (nearestOnly) {
            if (hits.empty())
                hits.emplace_back();
            else if (fraction >= hits[0].fraction)
                return hits[0].fraction;
            hit = &hits[0];
        } else {
            // A shape of several pieces is one hit, at its nearest piece.
            auto it = std::find_if(hits.begin(), hits.end(),
                                   [c](const RaycastHit2D& h) { return h.collider == c; });
            // A piece at 0.6 after one at 0.4 is dropped; one at 0.2 overwrites the same entry, so
            // a collider never appears twice.
            if (it != hits.end() && it->fraction <= fraction) return 1;
            hit = it != hits.end() ? &*it : &hits.emplace_back();
        }
        hit->collider = c;
        hit->object = &c->gameObject();
        hit->rigidbody = c->attachedRigidbody();
        hit->point = ToVec(point);
        hit->normal = ToVec(normal);
        hit->fraction = fraction;
        return nearestOnly ? fraction : 1;
    }

    // The distance of these hits is not filled in here; the callers know the ray's length and do
    // it.
    std::vector<RaycastHit2D> hits;

  private:
    QueryFilter2D filter;
    bool nearestOnly;
};

// The broad phase offers whatever has bounds touching the query box, so each candidate still needs
// an exact test. Returning true asks Box2D for the next one.
class AreaCollector : public b2QueryCallback {
  public:
    AreaCollector(const b2Shape* area, b2Transform where, const b2Vec2* point, QueryFilter2D filter)
        : area(area), where(where), point(point), filter(filter) {}

    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* c = PhysicsBodies2D::ColliderOf(*fixture);
        if (!Accepts(c, filter)) return true;
        GameObject* object = &c->gameObject();
        // An object with several colliders or pieces is listed once. Only objects that passed the
        // exact test are in the list, so a missed piece does not stop the object's other pieces
        // from being tried.
        if (std::find(objects.begin(), objects.end(), object) != objects.end()) return true;
        const bool inside =
            point ? fixture->TestPoint(*point)
                  : b2TestOverlap(area, 0, fixture->GetShape(), 0, where, fixture->GetBody()->GetTransform());
        if (inside) objects.push_back(object);
        return true;
    }

    std::vector<GameObject*> objects;

  private:
    // Not owned: area and point must outlive the query, and area may be null only when point is
    // set.
    const b2Shape* area;
    b2Transform where;
    const b2Vec2* point;
    QueryFilter2D filter;
};

// May shorten distance, so callers must use the value it leaves behind. Bad vectors are logged as
// errors.
bool UsableRay(Vec2 origin, Vec2 direction, float& distance) {
    const float length = direction.Length();
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(length) || length < 1e-6f) {
        EngineLog::Error("Physics ray cast from " + PhysicsGeometry2D::Text(origin) + " towards " +
                         PhysicsGeometry2D::Text(direction) +
                         ": the origin must be finite and the direction not zero");
        return false;
    }
    // A distance of zero, below zero or NaN is a quiet miss; an infinite one passes and becomes
    // LONGEST_CAST.
    if (std::isnan(distance) || distance <= 0) return false;
    distance = std::min(distance, LONGEST_CAST);
    return true;
}
} // namespace

std::vector<RaycastHit2D> PhysicsWorld2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                     QueryFilter2D filter) {
    if (!UsableRay(origin, direction, distance)) return {};
    Sync();
    // With a direction of unit length, fraction times distance is in world units. Direction (3, 4)
    // becomes (0.6, 0.8); over distance 10 the ray ends 6 right and 8 up, and a hit at fraction
    // 0.25 is 2.5 away.
    const Vec2 unit = direction * (1 / direction.Length());
    RayCollector collector(filter, false);
    impl->world.RayCast(&collector, ToB2(origin), ToB2(origin + unit * distance));
    for (RaycastHit2D& hit : collector.hits)
        hit.distance = hit.fraction * distance;
    std::sort(collector.hits.begin(), collector.hits.end(),
              [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    return collector.hits;
}

RaycastHit2D PhysicsWorld2D::Raycast(Vec2 origin, Vec2 direction, float distance, QueryFilter2D filter) {
    if (!UsableRay(origin, direction, distance)) return {};
    Sync();
    const Vec2 unit = direction * (1 / direction.Length());
    RayCollector collector(filter, true);
    impl->world.RayCast(&collector, ToB2(origin), ToB2(origin + unit * distance));
    if (collector.hits.empty()) return {};
    RaycastHit2D hit = collector.hits.front();
    hit.distance = hit.fraction * distance;
    return hit;
}

namespace {
std::vector<GameObject*> QueryArea(b2World& world, const b2Shape& area, const b2Transform& where,
                                   QueryFilter2D filter) {
    b2AABB box;
    // The bounds of the shape as placed, so a turned box gets a larger query box.
    area.ComputeAABB(&box, where, 0);
    AreaCollector collector(&area, where, nullptr, filter);
    world.QueryAABB(&collector, box);
    return collector.objects;
}
} // namespace

std::vector<GameObject*> PhysicsWorld2D::OverlapCircle(Vec2 center, float radius, QueryFilter2D filter) {
    // Written as !(radius > 0) so that NaN is refused too.
    if (!(radius > 0) || !std::isfinite(radius) || !std::isfinite(center.x) || !std::isfinite(center.y)) {
        EngineLog::Error("Physics overlap circle at " + PhysicsGeometry2D::Text(center) +
                         " needs a positive radius, got " + PhysicsGeometry2D::Text(radius));
        return {};
    }
    Sync();
    b2CircleShape circle;
    circle.m_radius = radius;
    return QueryArea(impl->world, circle, b2Transform(ToB2(center), b2Rot(0)), filter);
}

std::vector<GameObject*> PhysicsWorld2D::OverlapBox(Vec2 center, Vec2 size, float angleDegrees,
                                                    QueryFilter2D filter) {
    // The signs are checked apart from the corners: with both sides negative the corners still run
    // round in the same direction.
    if (!PhysicsGeometry2D::IsUsableConvex({{0, 0}, {size.x, 0}, {size.x, size.y}, {0, size.y}}) ||
        size.x <= 0 || size.y <= 0 || !std::isfinite(center.x) || !std::isfinite(center.y) ||
        !std::isfinite(angleDegrees)) {
        EngineLog::Error("Physics overlap box at " + PhysicsGeometry2D::Text(center) +
                         " needs a positive size, got " + PhysicsGeometry2D::Text(size));
        return {};
    }
    Sync();
    b2PolygonShape box;
    // SetAsBox takes half sizes: a 4 by 2 box is passed as 2 and 1.
    box.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    return QueryArea(impl->world, box, b2Transform(ToB2(center), b2Rot(angleDegrees * kDegToRad)), filter);
}

std::vector<GameObject*> PhysicsWorld2D::OverlapPoint(Vec2 point, QueryFilter2D filter) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        EngineLog::Error("Physics overlap point must be finite, got " + PhysicsGeometry2D::Text(point));
        return {};
    }
    Sync();
    const b2Vec2 p = ToB2(point);
    b2AABB box;
    // A box without size is enough to find the candidates around the point; TestPoint then
    // decides.
    box.lowerBound = p;
    box.upperBound = p;
    AreaCollector collector(nullptr, b2Transform(), &p, filter);
    impl->world.QueryAABB(&collector, box);
    return collector.objects;
}
