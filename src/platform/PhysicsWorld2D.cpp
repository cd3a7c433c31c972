/*
 * Runs the Box2D world of one scene and keeps it in step with the transforms. Components join
 * through queues that Flush empties, so Box2D bodies and fixtures are made during Sync() and not
 * when a component is added. Transform versions tell moves by code apart from the simulation's
 * own: a version that differs from the synced one leads to Teleport or CheckMoved, and WriteBack
 * records the new version after writing a pose. Bodies and fixtures hold raw pointers to their
 * components, so a component has to be removed before it is destroyed.
 */
#include "platform/PhysicsWorld2D.h"

#include "platform/EngineLog.h"
#include "platform/GameObject.h"
#include "platform/PhysicsInternal2D.h"
#include "platform/Time.h"

#include <algorithm>

namespace {
// Also drops references whose object is already gone.
template <class T>
void EraseRef(std::vector<Ref<T>>& list, const T* item) {
    std::erase_if(list, [item](const Ref<T>& r) { return r.get() == item || !r; });
}

// In degrees; Box2D wants radians, hence the kDegToRad wherever this goes into a body.
float ZTurn(const Transform& t) {
    return t.eulerAngles().z;
}

// Where shapes attached to the body (or fixed on their own) are laid out: the body's pose without scale.
Affine2D BodyFrameOf(const Transform& t) {
    return Affine2D::IntoFrame(t.position().xy(), ZTurn(t));
}

std::string ShapeName(const Collider2D& c) {
    const std::string& type = c.typeName();
    return (type.empty() ? std::string("Collision shape") : type) + " on '" + c.gameObject().name + "'";
}
} // namespace

PhysicsWorld2D::PhysicsWorld2D() : impl(std::make_unique<Impl>()) {
    impl->world.SetContactListener(&impl->contacts);
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Impl destroys its members in reverse order, contacts before world, so the world must not
    // keep a pointer to the recorder.
    impl->world.SetContactListener(nullptr);
    // The world frees every body itself; objects that moved to another scene rejoin physics there.
    std::vector<Rigidbody2D*> movedBodies;
    std::vector<Collider2D*> movedColliders;
    for (const Ref<Rigidbody2D>& r : impl->bodies)
        if (Rigidbody2D* rb = r.get()) {
            // The velocity is kept so that a body that moved to another scene carries on there at
            // the same speed.
            if (rb->sim->body) {
                rb->storedVelocity = ToVec(rb->sim->body->GetLinearVelocity());
                rb->storedAngularVelocity = rb->sim->body->GetAngularVelocity();
            }
            rb->sim->body = nullptr;
            rb->world = nullptr;
            rb->colliders.clear();
            movedBodies.push_back(rb);
        }
    for (const Ref<Collider2D>& r : impl->colliders)
        if (Collider2D* c = r.get()) {
            // The fixtures and bodies are freed with the world, so no component may keep a pointer
            // to them.
            c->sim->fixtures.clear();
            c->sim->ownBody = nullptr;
            c->attached = nullptr;
            c->world = nullptr;
            movedColliders.push_back(c);
        }
    // Read before Impl goes. Components still in this scene are not added again, since its world
    // is the one ending.
    Scene* dying = impl->scene;
    impl.reset();
    for (Rigidbody2D* rb : movedBodies)
        if (Scene* s = rb->gameObject().scene(); s && s != dying) Of(*s).Add(*rb);
    for (Collider2D* c : movedColliders)
        if (Scene* s = c->gameObject().scene(); s && s != dying) Of(*s).Add(*c);
}

PhysicsWorld2D& PhysicsWorld2D::Of(Scene& scene) {
    PhysicsWorld2D& world = scene.Service<PhysicsWorld2D>();
    // The constructor gets no scene, so the link is set on each call; MoveStrangersOut compares
    // objects against it.
    world.impl->scene = &scene;
    return world;
}

Vec2 PhysicsWorld2D::gravity() const {
    return ToVec(impl->world.GetGravity());
}

void PhysicsWorld2D::SetGravity(Vec2 value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) {
        EngineLog::Error("Physics gravity must be finite; it stays " + PhysicsGeometry2D::Text(gravity()));
        return;
    }
    impl->world.SetGravity(ToB2(value));
    // Resting bodies would otherwise ignore the new pull until something touches them.
    for (b2Body* b = impl->world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

// Bodies still waiting in the queue are not counted until the next Sync().
int PhysicsWorld2D::bodyCount() const {
    return impl->world.GetBodyCount();
}

// Only queues the body; Flush makes it. Adding it twice to the same world does nothing.
void PhysicsWorld2D::Add(Rigidbody2D& rb) {
    if (rb.world == this) return;
    rb.world = this;
    impl->bodies.emplace_back(&rb);
    impl->pendingBodies.emplace_back(&rb);
}

// Entries left in the pending queue do no harm: Flush skips a component without a world, and one
// added again gets a single body because Flush also checks for an existing one.
void PhysicsWorld2D::Remove(Rigidbody2D& rb) {
    if (rb.world != this) return;
    impl->DestroyBody(rb);
    rb.world = nullptr;
    EraseRef(impl->bodies, &rb);
}

void PhysicsWorld2D::Add(Collider2D& c) {
    if (c.world == this) return;
    c.world = this;
    impl->colliders.emplace_back(&c);
    impl->pendingColliders.emplace_back(&c);
}

// Detach comes first because it needs the collider's links to its body and fixtures.
void PhysicsWorld2D::Remove(Collider2D& c) {
    if (c.world != this) return;
    impl->Detach(c);
    c.world = nullptr;
    EraseRef(impl->colliders, &c);
}

// The same collider may be queued several times. Rebuild detaches it first, so repeats never leave
// double fixtures.
void PhysicsWorld2D::ShapeChanged(Collider2D& c) {
    if (c.world == this) impl->pendingColliders.emplace_back(&c);
}

// Has to run while the component is still whole: Box2D's user data points at it, and ending its
// contacts reads that pointer.
void PhysicsWorld2D::BeforeComponentDestroyed(Component& component) {
    if (auto* rb = dynamic_cast<Rigidbody2D*>(&component))
        Remove(*rb);
    else if (auto* c = dynamic_cast<Collider2D*>(&component))
        Remove(*c);
}

// The order matters. Objects of other scenes leave first so that nothing is built for them here,
// then waiting components are built, and only then are moves by code looked for, which need
// existing bodies.
void PhysicsWorld2D::Sync() {
    impl->MoveStrangersOut();
    impl->Flush();
    for (size_t i = 0; i < impl->bodies.size(); ++i)
        if (Rigidbody2D* rb = impl->bodies[i].get();
            rb && rb->sim->body && rb->transform().version() != rb->syncedVersion)
            impl->Teleport(*rb);
    for (size_t i = 0; i < impl->colliders.size(); ++i)
        if (Collider2D* c = impl->colliders[i].get();
            c && c->world == this && c->transform().version() != c->syncedVersion && c->IsActiveAndEnabled())
            impl->CheckMoved(*c);
}

// Step start positions are taken after Sync(), so a move by code is not counted as simulated
// motion.
void PhysicsWorld2D::PhysicsStep(Scene& scene) {
    impl->scene = &scene;
    Sync();
    for (const Ref<Rigidbody2D>& r : impl->bodies)
        if (Rigidbody2D* rb = r.get(); rb && rb->sim->body)
            rb->stepStart = rb->stepEnd = ToVec(rb->sim->body->GetPosition());
    impl->world.Step(static_cast<float>(Time::fixedDeltaTime), VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    for (size_t i = 0; i < impl->bodies.size(); ++i)
        if (Rigidbody2D* rb = impl->bodies[i].get(); rb && rb->sim->body) impl->WriteBack(*rb);
    // Told last, when the transforms of the moved bodies already hold their new poses.
    impl->DeliverEvents();
}

void PhysicsWorld2D::FrameStep(Scene&) {
    // Drawn between the last two steps: one step behind, but without judder at any display rate.
    const float behind = 1 - Time::physicsInterpolation();
    for (const Ref<Rigidbody2D>& r : impl->bodies)
        if (Rigidbody2D* rb = r.get(); rb && rb->sim->body) {
            // Other bodies get a zero offset, which also clears one left from when smoothing was
            // on.
            const bool smooth = rb->smooth && rb->type == RigidbodyType2D::Dynamic;
            rb->transform().renderOffset = smooth ? (rb->stepStart - rb->stepEnd) * behind : Vec2{};
        }
}

void PhysicsWorld2D::Impl::MoveStrangersOut() {
    // An object kept across scenes leaves this scene; its physics goes with it.
    for (size_t i = 0; i < bodies.size(); ++i)
        if (Rigidbody2D* rb = bodies[i].get(); rb && rb->gameObject().scene() != scene) {
            // Without a scene the object just leaves physics; otherwise it is queued in the other
            // scene's world.
            Scene* to = rb->gameObject().scene();
            rb->world->Remove(*rb);
            // Remove took this entry out of the list, so the index steps back. At 0 it wraps round
            // and the loop's ++i brings it to 0 again.
            --i;
            if (to) Of(*to).Add(*rb);
        }
    for (size_t i = 0; i < colliders.size(); ++i)
        if (Collider2D* c = colliders[i].get(); c && c->gameObject().scene() != scene) {
            Scene* to = c->gameObject().scene();
            c->world->Remove(*c);
            --i;
            if (to) Of(*to).Add(*c);
        }
}

// Bodies go before shapes because a shape under a Rigidbody2D can only be built once that body
// exists. The loop repeats until both queues are empty.
void PhysicsWorld2D::Impl::Flush() {
    while (!pendingBodies.empty() || !pendingColliders.empty()) {
        std::vector<Ref<Rigidbody2D>> waitingBodies;
        // Swapped out first, since work in the loop may add to the queue, which would break an
        // iteration over it.
        waitingBodies.swap(pendingBodies);
        // Entries that died, were removed, got a body meanwhile or are disabled are dropped here.
        for (const Ref<Rigidbody2D>& r : waitingBodies)
            if (Rigidbody2D* rb = r.get(); rb && rb->world && !rb->sim->body && rb->IsActiveAndEnabled()) {
                CreateBody(*rb);
                // Shapes below that were fixed on their own, or waiting for this body, now move with it.
                std::vector<Collider2D*> below;
                rb->gameObject().GetComponentsInChildren<Collider2D>(below);
                // A shape with another Rigidbody2D nearer above it belongs to that one and is left
                // alone.
                for (Collider2D* c : below)
                    if (c->world && (c->sim->fixtures.empty() || c->attached != rb) &&
                        c->gameObject().GetComponentInParent<Rigidbody2D>() == rb)
                        pendingColliders.emplace_back(c);
            }
        std::vector<Ref<Collider2D>> waitingColliders;
        waitingColliders.swap(pendingColliders);
        for (const Ref<Collider2D>& r : waitingColliders)
            if (Collider2D* c = r.get(); c && c->world && c->IsActiveAndEnabled()) Rebuild(*c);
    }
}

void PhysicsWorld2D::Impl::CreateBody(Rigidbody2D& rb) {
    const Transform& t = rb.transform();
    b2BodyDef def;
    def.type = PhysicsBodies2D::TypeOf(rb.type);
    def.position = ToB2(t.position().xy());
    def.angle = ZTurn(t) * kDegToRad;
    // Takes up the velocity saved by DestroyBody or the destructor, so switching a body off and on
    // does not stop it.
    def.linearVelocity = ToB2(rb.storedVelocity);
    def.angularVelocity = rb.storedAngularVelocity;
    def.linearDamping = rb.linearDamping;
    def.angularDamping = rb.angularDamping;
    def.gravityScale = rb.gravity;
    def.fixedRotation = rb.rotationFixed;
    def.enabled = rb.isSimulated;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.sim->body = world.CreateBody(&def);
    // Marks the pose as known, so the next Sync() does not teleport the body to where it already
    // is.
    rb.syncedVersion = t.version();
    rb.stepStart = rb.stepEnd = ToVec(def.position);
    PhysicsBodies2D::ApplyMass(rb);
}

void PhysicsWorld2D::Impl::DestroyBody(Rigidbody2D& rb) {
    if (!rb.sim->body) return;
    rb.storedVelocity = ToVec(rb.sim->body->GetLinearVelocity());
    rb.storedAngularVelocity = rb.sim->body->GetAngularVelocity();
    b2Body* body = rb.sim->body;
    world.DestroyBody(body); // reports the ends of its contacts while its shapes still know their owners
    rb.sim->body = nullptr;
    // Box2D freed the fixtures with the body. The shapes are queued again, to become fixed ones or
    // to join another body above them.
    for (Collider2D* c : rb.colliders) {
        c->sim->fixtures.clear();
        c->builtPieces.clear();
        c->attached = nullptr;
        pendingColliders.emplace_back(c);
    }
    rb.colliders.clear();
    rb.transform().renderOffset = {};
}

// Takes the shape out of Box2D, whether it has a fixed body of its own, which takes its fixtures
// along, or sits on a Rigidbody2D. It may be called on a shape that was never built.
void PhysicsWorld2D::Impl::Detach(Collider2D& c) {
    if (c.sim->ownBody) {
        world.DestroyBody(c.sim->ownBody);
        c.sim->ownBody = nullptr;
    } else if (Rigidbody2D* rb = c.attached; rb && rb->sim->body && !c.sim->fixtures.empty()) {
        for (b2Fixture* f : c.sim->fixtures)
            rb->sim->body->DestroyFixture(f);
        // The chosen mass has to be set again after the fixtures are gone.
        PhysicsBodies2D::ApplyMass(*rb);
    }
    if (c.attached) std::erase(c.attached->colliders, &c);
    c.sim->fixtures.clear();
    c.builtPieces.clear();
    c.attached = nullptr;
}

void PhysicsWorld2D::Impl::Rebuild(Collider2D& c) {
    Detach(c);
    const Transform& t = c.transform();
    c.syncedVersion = t.version();
    c.syncedParent = t.parent();
    Rigidbody2D* rb = c.gameObject().GetComponentInParent<Rigidbody2D>();
    // Set even when the body does not exist yet. The shape then has no fixtures, which is how
    // Flush finds it once the body is made.
    c.attached = rb;
    if (rb && !rb->sim->body) return; // joins when its body does
    // Box2D bodies have no scale, so scale goes into the pieces. With the body at (3, 2) and the
    // shape at (5, 2), both unturned, and a shape scale of 2, local point (1, 0) is at (7, 2) in
    // the world and at (4, 0) on the body.
    const Affine2D frame = Affine2D::Of(t).Then(BodyFrameOf(rb ? rb->transform() : t));
    std::vector<ShapePiece2D> pieces;
    std::string problem;
    if (!c.BuildPieces(frame, pieces, problem) || pieces.empty()) {
        if (problem.empty()) problem = "the shape has no area";
        // The same problem is logged once, not at each rebuild; a good build clears it.
        if (problem != c.lastProblem)
            EngineLog::Error(ShapeName(c) + ": " + problem + "; it takes no part in physics until fixed");
        c.lastProblem = problem;
        return;
    }
    c.lastProblem.clear();
    b2Body* target = rb ? rb->sim->body : nullptr;
    // A shape without a Rigidbody2D gets a static body at its own position and turn.
    if (!target) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(t.position().xy());
        def.angle = ZTurn(t) * kDegToRad;
        c.sim->ownBody = target = world.CreateBody(&def);
    }
    for (const ShapePiece2D& piece : pieces) {
        // Locals will do, because CreateFixture copies the shape.
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2FixtureDef def;
        if (piece.isCircle) {
            circle.m_p = ToB2(piece.center);
            circle.m_radius = piece.radius;
            def.shape = &circle;
        } else {
            std::vector<b2Vec2> points;
            for (Vec2 p : piece.points)
                points.push_back(ToB2(p));
            // Set takes at least 3 and at most b2_maxPolygonVertices points, so BuildPieces must
            // stay within that.
            polygon.Set(points.data(), static_cast<int32>(points.size()));
            def.shape = &polygon;
        }
        def.friction = c.frictionValue;
        def.restitution = c.bouncinessValue;
        def.density = c.densityValue;
        def.isSensor = c.trigger;
        // ColliderOf reads this pointer back in contacts and queries.
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        c.sim->fixtures.push_back(target->CreateFixture(&def));
    }
    if (rb) {
        rb->colliders.push_back(&c);
        PhysicsBodies2D::ApplyMass(*rb);
    }
    // Kept so that CheckMoved can tell whether a later move changes the shape relative to its
    // body.
    c.builtPieces = std::move(pieces);
    c.builtFrame = frame;
}

// Does the least that is needed: nothing when the shape moved along with its body, a change in
// place when the pieces still match in number and kind, and otherwise a full rebuild.
void PhysicsWorld2D::Impl::CheckMoved(Collider2D& c) {
    const Transform& t = c.transform();
    c.syncedVersion = t.version();
    // No fixtures and no recorded problem means the shape was waiting for a body.
    if (t.parent() != c.syncedParent || (c.sim->fixtures.empty() && c.lastProblem.empty())) {
        Rebuild(c); // it may now belong to another body
        return;
    }
    if (c.sim->ownBody) c.sim->ownBody->SetTransform(ToB2(t.position().xy()), ZTurn(t) * kDegToRad);
    const Affine2D frame = Affine2D::Of(t).Then(BodyFrameOf(c.attached ? c.attached->transform() : t));
    if (frame.NearlyEquals(c.builtFrame)) return;
    std::vector<ShapePiece2D> pieces;
    std::string problem;
    // Rebuild takes the old shape out of the world and reports the problem.
    if (!c.BuildPieces(frame, pieces, problem)) {
        Rebuild(c);
        return;
    }
    if (!PhysicsGeometry2D::SamePieces(pieces, c.builtPieces) && !Reshape(c, pieces)) {
        Rebuild(c);
        return;
    }
    c.builtPieces = std::move(pieces);
    c.builtFrame = frame;
}

bool PhysicsWorld2D::Impl::Reshape(Collider2D& c, const std::vector<ShapePiece2D>& pieces) {
    // Rebuilding would end and restart its contacts, so a pulsing or turning shape is changed in place.
    if (pieces.size() != c.sim->fixtures.size()) return false;
    // All kinds are compared before anything is changed, so returning false leaves the fixtures as
    // they were.
    for (size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].isCircle != (c.sim->fixtures[i]->GetType() == b2Shape::e_circle)) return false;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const ShapePiece2D& piece = pieces[i];
        if (piece.isCircle) {
            auto* circle = static_cast<b2CircleShape*>(c.sim->fixtures[i]->GetShape());
            circle->m_p = ToB2(piece.center);
            circle->m_radius = piece.radius;
        } else {
            std::vector<b2Vec2> points;
            for (Vec2 p : piece.points)
                points.push_back(ToB2(p));
            static_cast<b2PolygonShape*>(c.sim->fixtures[i]->GetShape())
                ->Set(points.data(), static_cast<int32>(points.size()));
        }
    }
    // Setting the same pose refreshes the pieces' bounds in the broad phase.
    b2Body* body = c.sim->fixtures.front()->GetBody();
    body->SetTransform(body->GetPosition(), body->GetAngle());
    // New sizes mean new mass and inertia.
    if (c.attached) PhysicsBodies2D::ApplyMass(*c.attached);
    return true;
}

void PhysicsWorld2D::Impl::Teleport(Rigidbody2D& rb) {
    const Transform& t = rb.transform();
    const Vec2 to = t.position().xy();
    const Vec2 shift = to - ToVec(rb.sim->body->GetPosition());
    rb.sim->body->SetTransform(ToB2(to), ZTurn(t) * kDegToRad);
    // A kinematic body moved by code is on the move: asleep, it would pass through bodies at rest
    // without touching them (the physics only meets bodies when one of the two is awake).
    if (rb.type != RigidbodyType2D::Static) rb.sim->body->SetAwake(true);
    // Smoothing shows the simulated motion only; a move by code shows at once.
    rb.stepStart = rb.stepStart + shift;
    // Both ends move by the same shift, so the gap between them stays: 1 and 2 moved by 5 become 6
    // and 7.
    rb.stepEnd = rb.stepEnd + shift;
    rb.syncedVersion = t.version();
}

void PhysicsWorld2D::Impl::WriteBack(Rigidbody2D& rb) {
    // A sleeping or disabled body did not move in the step; its start and end positions are
    // already equal.
    if (rb.type == RigidbodyType2D::Static || !rb.sim->body->IsAwake() || !rb.sim->body->IsEnabled()) return;
    Transform& t = rb.transform();
    const unsigned before = rb.syncedVersion;
    rb.stepEnd = ToVec(rb.sim->body->GetPosition());
    // A position that did not change is not written. Depth is not simulated, so z is kept.
    if (!(rb.stepEnd == rb.stepStart)) {
        const Vec3 p = t.position();
        t.SetPosition({rb.stepEnd.x, rb.stepEnd.y, p.z});
    }
    // A dynamic body with fixed rotation cannot turn in the step, while a kinematic one may still
    // be given a spin.
    if (!rb.rotationFixed || rb.type == RigidbodyType2D::Kinematic) {
        const float degrees = rb.sim->body->GetAngle() / kDegToRad;
        Vec3 e = t.eulerAngles();
        if (std::fabs(e.z - degrees) > 1e-4f) {
            e.z = degrees;
            t.SetEulerAngles(e);
        }
    }
    // Writing the pose back is the simulation's own move, not one by code.
    rb.syncedVersion = t.version();
    // Shapes on the same object share this transform. If they were up to date before the write
    // they still are, which spares them a CheckMoved; one that code had already moved on keeps its
    // old version and is checked.
    for (Collider2D* c : rb.colliders)
        if (&c->gameObject() == &rb.gameObject() && c->syncedVersion == before)
            c->syncedVersion = rb.syncedVersion;
}

b2BodyType PhysicsBodies2D::TypeOf(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}

// Does nothing before the body exists; CreateBody calls it again. With autoMass the mass from
// shapes and densities stands.
void PhysicsBodies2D::ApplyMass(Rigidbody2D& rb) {
    b2Body* b = rb.sim->body;
    if (!b || b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    if (rb.autoMass) return;
    b2MassData md;
    b->GetMassData(&md);
    const float m = rb.massValue;
    // Box2D gives inertia about the body's origin, so the part due to the offset is taken off
    // before scaling and added back for the new mass. With mass 2, inertia 5 and centre (1, 0), a
    // chosen mass of 4 gives (5 - 2) * 2 + 4 * 1 = 10.
    const float offCentre = b2Dot(md.center, md.center);
    // Same shape of inertia, scaled to the chosen mass.
    md.I = md.mass > 0 ? (md.I - md.mass * offCentre) * (m / md.mass) + m * offCentre : 0;
    md.mass = m;
    b->SetMassData(&md);
}
