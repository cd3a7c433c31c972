#pragma once
// Engine-internal: the one physics header that sees Box2D. Game code includes the public headers.
#include "platform/Collider2D.h"
#include "platform/PhysicsWorld2D.h"
#include "platform/Ref.h"
#include "platform/Rigidbody2D.h"

#include <box2d/box2d.h>
#include <map>
#include <utility>
#include <vector>

static_assert(b2_linearSlop * 0.5f == PhysicsGeometry2D::WELD_DISTANCE,
              "shape checks must match Box2D's welding");

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 ToVec(const b2Vec2& v) {
    return {v.x, v.y};
}

// A contact or overlap that began or ended, kept until it can be told to both objects.
struct PhysicsEvent2D {
    enum class Kind { ContactBegin, ContactEnd, OverlapBegin, OverlapEnd };
    Kind kind = Kind::ContactBegin;
    Ref<Collider2D> a, b;
    Vec2 point{};
    Vec2 normal{}; // from a towards b
    Vec2 velocityA{}, velocityB{};
};

// Box2D reports contacts per piece and may do so inside its step; this only records, once per pair
// of shapes, what began and ended.
class ContactRecorder2D : public b2ContactListener {
  public:
    void BeginContact(b2Contact* contact) override { Record(*contact, true); }
    void EndContact(b2Contact* contact) override { Record(*contact, false); }

    std::vector<PhysicsEvent2D> events;

  private:
    void Record(b2Contact& contact, bool begin);
    std::map<std::pair<const Collider2D*, const Collider2D*>, int> touching;
};

// The Box2D handles of a component, kept out of its public header. Made with the component, so
// reaching them costs one pointer and joining the world allocates nothing more.
struct Rigidbody2D::Simulation {
    b2Body* body = nullptr;
};
struct Collider2D::Simulation {
    b2Body* ownBody = nullptr; // the fixed body of a shape without a Rigidbody2D
    std::vector<b2Fixture*> fixtures;
};

// Body and shape plumbing shared by the world and the components.
struct PhysicsBodies2D {
    static Collider2D* ColliderOf(b2Fixture& fixture) {
        return reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
    }
    static b2BodyType TypeOf(RigidbodyType2D type);
    // Makes the body exist now when it is waiting to join the world.
    static b2Body* Live(const Rigidbody2D& body);
    // Box2D recomputes the mass from the shapes whenever they change; this puts the chosen mass back.
    static void ApplyMass(Rigidbody2D& body);
};

struct PhysicsWorld2D::Impl {
    b2World world{ToB2(PhysicsWorld2D::DEFAULT_GRAVITY)};
    ContactRecorder2D contacts;
    Scene* scene = nullptr;
    std::vector<Ref<Rigidbody2D>> bodies;
    std::vector<Ref<Collider2D>> colliders;
    std::vector<Ref<Rigidbody2D>> pendingBodies;
    std::vector<Ref<Collider2D>> pendingColliders;
    bool delivering = false;

    void Flush();
    void MoveStrangersOut();
    void CreateBody(Rigidbody2D& rb);
    void DestroyBody(Rigidbody2D& rb);
    void Rebuild(Collider2D& c);
    void Detach(Collider2D& c);
    void CheckMoved(Collider2D& c);
    bool Reshape(Collider2D& c, const std::vector<ShapePiece2D>& pieces);
    void Teleport(Rigidbody2D& rb);
    void WriteBack(Rigidbody2D& rb);
    void DeliverEvents();
};
