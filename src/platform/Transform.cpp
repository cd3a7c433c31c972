/*
 * Places an object in 2D by combining its local position, rotation and scale with those of its
 * ancestors. Nothing derived is cached: the world getters walk up the parent chain, and the world
 * setters convert their value to local terms and call the local setter. Those setters raise the
 * version of the object and its whole subtree, so a holder of an old version number can tell that
 * something changed. Positions go through matrices, while angles are summed and scales multiplied.
 */
#include "platform/Transform.h"

#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
float MirrorFactor(float degrees) {
    // A turn about the x or y axis shows in 2D as a squash; 180 degrees is a mirror.
    return std::cos(degrees * kDegToRad);
}
} // namespace

// Descendants are bumped too, because their world placement depends on this one although their
// local values stay the same.
void Transform::MarkChanged() {
    ++changeVersion;
    for (Transform* c : childList)
        c->MarkChanged();
}

void Transform::SetLocalPosition(Vec3 p) {
    localPos = p;
    MarkChanged();
}

void Transform::SetLocalEulerAngles(Vec3 r) {
    localRot = r;
    MarkChanged();
}

void Transform::SetLocalScale(Vec3 s) {
    localScl = s;
    MarkChanged();
}

Transform::Affine Transform::LocalMatrix() const {
    const float rz = localRot.z * kDegToRad;
    // A y rotation of 180 gives a factor of -1, which flips x; 60 gives 0.5, half the width.
    const float sx = localScl.x * MirrorFactor(localRot.y);
    const float sy = localScl.y * MirrorFactor(localRot.x);
    const float cs = std::cos(rz), sn = std::sin(rz);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, localPos.x, localPos.y};
}

Transform::Affine Transform::WorldMatrix() const {
    Affine m = LocalMatrix();
    for (const Transform* p = parentTransform; p; p = p->parentTransform) {
        const Affine q = p->LocalMatrix();
        // The parent goes on the left, so the child's result is turned and shifted by it. A child
        // at (1, 0) under a parent at (10, 0) turned by 90 degrees lands at (10, 1).
        m = {q.a * m.a + q.c * m.b, q.b * m.a + q.d * m.b,          q.a * m.c + q.c * m.d,
             q.b * m.c + q.d * m.d, q.a * m.tx + q.c * m.ty + q.tx, q.b * m.tx + q.d * m.ty + q.ty};
    }
    return m;
}

Vec3 Transform::position() const {
    const Affine m = WorldMatrix();
    float z = localPos.z;
    for (const Transform* p = parentTransform; p; p = p->parentTransform)
        z += p->localPos.z;
    return {m.tx, m.ty, z};
}

Vec2 Transform::TransformPoint(Vec2 local) const {
    const Affine m = WorldMatrix();
    return {m.a * local.x + m.c * local.y + m.tx, m.b * local.x + m.d * local.y + m.ty};
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    const Affine m = WorldMatrix();
    const float det = m.a * m.d - m.b * m.c;
    // A transform scaled to zero flattens the plane and has no inverse, so the local origin is
    // returned instead of dividing by zero.
    if (std::fabs(det) < 1e-12f) return {0, 0};
    const float x = world.x - m.tx, y = world.y - m.ty;
    return {(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det};
}

void Transform::SetPosition(Vec3 p) {
    float parentZ = 0;
    for (const Transform* q = parentTransform; q; q = q->parentTransform)
        parentZ += q->localPos.z;
    const Vec2 local = parentTransform ? parentTransform->InverseTransformPoint(p.xy()) : p.xy();
    SetLocalPosition({local.x, local.y, p.z - parentZ});
}

Vec3 Transform::eulerAngles() const {
    Vec3 r = localRot;
    for (const Transform* p = parentTransform; p; p = p->parentTransform)
        r = r + p->localRot;
    return r;
}

void Transform::SetEulerAngles(Vec3 r) {
    const Vec3 parentRot = parentTransform ? parentTransform->eulerAngles() : Vec3{};
    SetLocalEulerAngles(r - parentRot);
}

// Only local scales count here, so a mirror made by a 180 degree rotation does not change the
// sign.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScl;
    for (const Transform* p = parentTransform; p; p = p->parentTransform)
        s = {s.x * p->localScl.x, s.y * p->localScl.y, s.z * p->localScl.z};
    return s;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parentTransform) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return; // no cycles
    // World values must be read before the parent changes, since they are computed through it.
    const Vec3 worldPos = position();
    const Vec3 worldRot = eulerAngles();
    const Vec3 worldScale = lossyScale();
    if (parentTransform) std::erase(parentTransform->childList, this);
    parentTransform = newParent;
    if (newParent) newParent->childList.push_back(this);
    if (keepWorld) {
        const Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
        // A parent scale near zero can't be divided out; the world scale is then kept as the local
        // one.
        auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        localScl = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                    safeDiv(worldScale.z, parentScale.z)};
        SetEulerAngles(worldRot);
        SetPosition(worldPos);
    }
    // Needed besides the setters above, as without keepWorld none of them has run.
    MarkChanged();
    owner.OnParentChanged();
}

Transform* Transform::Find(const std::string& childName) const {
    for (Transform* c : childList)
        if (c->owner.name == childName) return c;
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parentTransform)
        t = t->parentTransform;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* p = this; p; p = p->parentTransform)
        if (p == other) return true;
    return false;
}

int Transform::siblingIndex() const {
    if (!parentTransform) return 0;
    const auto& s = parentTransform->childList;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

Vec2 Transform::RenderPosition() const {
    Vec2 p = position().xy();
    for (const Transform* t = this; t; t = t->parentTransform)
        p = p + t->renderOffset;
    return p;
}
