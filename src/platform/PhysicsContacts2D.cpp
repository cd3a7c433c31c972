/*
 * Turns Box2D contacts into begin and end events between pairs of colliders, and later tells the
 * components on both sides. Record only counts touching pieces and queues an event when a pair
 * starts or stops touching; DeliverEvents empties that queue and runs the hooks. Keeping the two
 * apart means no hook runs from inside Record.
 */
#include "platform/GameObject.h"
#include "platform/PhysicsInternal2D.h"

// Keeps a count of touching pieces per pair. If two pieces of one shape land on a floor, the count
// goes to 1, which queues the begin, then to 2. Lifting one piece brings it back to 1 silently,
// and lifting the other reaches 0 and queues the end.
void ContactRecorder2D::Record(b2Contact& contact, bool begin) {
    b2Fixture& fa = *contact.GetFixtureA();
    b2Fixture& fb = *contact.GetFixtureB();
    Collider2D* a = PhysicsBodies2D::ColliderOf(fa);
    Collider2D* b = PhysicsBodies2D::ColliderOf(fb);
    if (!a || !b || a == b) return;
    // A shape made of several pieces touches another through several contacts; the pair counts once.
    using Pair = std::pair<const Collider2D*, const Collider2D*>;
    // Ordered by address, so the pair finds the same entry whichever collider Box2D lists as A.
    const Pair key = a < b ? Pair(a, b) : Pair(b, a);
    auto it = touching.find(key);
    if (begin) {
        if (it != touching.end()) {
            ++it->second;
            return;
        }
        touching.emplace(key, 1);
    } else {
        // An end for a pair that was not counted is ignored, so no end is queued without its
        // begin.
        if (it == touching.end()) return;
        if (--it->second > 0) return;
        touching.erase(it);
    }
    const bool overlap = fa.IsSensor() || fb.IsSensor();
    PhysicsEvent2D event;
    using Kind = PhysicsEvent2D::Kind;
    event.kind = overlap ? (begin ? Kind::OverlapBegin : Kind::OverlapEnd)
                         : (begin ? Kind::ContactBegin : Kind::ContactEnd);
    event.a = a;
    event.b = b;
    // Point, normal and velocities are filled in only when a solid contact begins; ends and
    // overlaps leave them at their defaults.
    if (begin && !overlap) {
        b2WorldManifold manifold;
        contact.GetWorldManifold(&manifold);
        const int count = contact.GetManifold()->pointCount;
        // Stands in as the contact point when the manifold has no points; otherwise the average of
        // its points replaces it.
        b2Vec2 point = fa.GetBody()->GetWorldCenter();
        if (count > 0) {
            point = manifold.points[0];
            for (int i = 1; i < count; ++i)
                point += manifold.points[i];
            point *= 1.0f / static_cast<float>(count);
        }
        event.point = ToVec(point);
        event.normal = ToVec(manifold.normal);
        event.velocityA = ToVec(fa.GetBody()->GetLinearVelocityFromWorldPoint(point));
        event.velocityB = ToVec(fb.GetBody()->GetLinearVelocityFromWorldPoint(point));
    }
    events.push_back(std::move(event));
}

namespace {
void Tell(GameObject& receiver, GameObject& other, const PhysicsEvent2D& event,
          const Collision2D& collision) {
    // These references let the loop notice when a hook has destroyed either object.
    const Ref<GameObject> self(&receiver), them(&other);
    using Kind = PhysicsEvent2D::Kind;
    // Index loop: a hook may add components or switch this object off.
    for (size_t i = 0; i < receiver.components().size(); ++i) {
        // Checked before each component, since the previous hook may have changed things. `self`
        // has to come first, because the later tests use the receiver itself.
        if (!self || !them || receiver.IsDestroying() || !receiver.activeInHierarchy()) return;
        Component* component = receiver.components()[i].get();
        if (!component->IsActiveAndEnabled()) continue;
        switch (event.kind) {
        case Kind::ContactBegin:
            component->OnContactBegin(collision);
            break;
        case Kind::ContactEnd:
            component->OnContactEnd(collision);
            break;
        case Kind::OverlapBegin:
            component->OnOverlapBegin(other);
            break;
        case Kind::OverlapEnd:
            component->OnOverlapEnd(other);
            break;
        }
    }
}

// Tells the shape's object, and its body's object when that is another one.
void TellSide(Collider2D& self, Collider2D& other, const PhysicsEvent2D& event, bool isA) {
    Collision2D collision;
    collision.other = &other.gameObject();
    collision.point = event.point;
    // Box2D's normal points from A to B. It is turned round for A, so each side gets a normal
    // pointing from the other object towards itself.
    collision.normal = isA ? event.normal * -1.0f : event.normal;
    // How fast the other object comes at this one.
    collision.relativeVelocity = isA ? event.velocityB - event.velocityA : event.velocityA - event.velocityB;
    // Taken before the first Tell, whose hooks may remove the body; the test after it then skips
    // the second Tell.
    const Ref<Rigidbody2D> body(self.attachedRigidbody());
    GameObject& shapeObject = self.gameObject();
    Tell(shapeObject, other.gameObject(), event, collision);
    if (Rigidbody2D* rb = body.get(); rb && &rb->gameObject() != &shapeObject)
        Tell(rb->gameObject(), other.gameObject(), event, collision);
}
} // namespace

void PhysicsWorld2D::Impl::DeliverEvents() {
    // A hook that leads back here returns at once. The outer loop reads the queue's size anew each
    // time, so it still reaches events added meanwhile.
    if (delivering) return;
    delivering = true;
    // Hooks may switch shapes off, which records more ends; those are told in this same pass.
    std::vector<PhysicsEvent2D>& events = contacts.events;
    for (size_t i = 0; i < events.size(); ++i) {
        // A copy, because a hook may cause another event to be queued, and the growing vector
        // would leave a reference dangling.
        const PhysicsEvent2D event = events[i];
        if (Collider2D* a = event.a.get(); a && event.b) TellSide(*a, *event.b.get(), event, true);
        // Both colliders are looked up again, as the hooks of the first side have run in between.
        if (Collider2D* b = event.b.get(); b && event.a) TellSide(*b, *event.a.get(), event, false);
    }
    events.clear();
    delivering = false;
}
