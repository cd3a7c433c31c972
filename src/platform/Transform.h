#pragma once
#include "platform/Math.h"

#include <string>
#include <vector>

class GameObject;

// Position, rotation (Euler degrees) and scale of a scene object relative to its parent.
// In 2D only the z rotation turns; a y (or x) rotation of 180 degrees mirrors the object.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner(owner) {}

    Vec3 localPosition() const { return localPos; }
    void SetLocalPosition(Vec3 p);
    Vec3 localEulerAngles() const { return localRot; }
    void SetLocalEulerAngles(Vec3 r);
    Vec3 localScale() const { return localScl; }
    void SetLocalScale(Vec3 s);

    Vec3 position() const;
    void SetPosition(Vec3 p);
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 r);
    Vec3 lossyScale() const;
    void Translate(Vec3 delta) { SetPosition(position() + delta); }

    // Maps a point from local space to world space and back.
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

    Transform* parent() const { return parentTransform; }
    // Re-parents; with keepWorld the object stays where it is on screen.
    void SetParent(Transform* newParent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return childList; }
    int childCount() const { return static_cast<int>(childList.size()); }
    Transform* GetChild(int i) const { return childList.at(static_cast<size_t>(i)); }
    Transform* Find(const std::string& childName) const;
    Transform* root();
    bool IsChildOf(const Transform* other) const;
    int siblingIndex() const;

    GameObject& gameObject() const { return owner; }

    // Where renderers draw the object: its position plus the smoothing offsets that physics sets on
    // moving bodies between steps (see Time::physicsInterpolation).
    Vec2 renderOffset{};
    Vec2 RenderPosition() const;
    // Bumped whenever this transform or an ancestor moves; physics uses it to carry bodies.
    unsigned version() const { return changeVersion; }

  private:
    friend class GameObject;
    friend class Scene;
    void MarkChanged();
    struct Affine {
        float a, b, c, d, tx, ty; // x' = a*x + c*y + tx, y' = b*x + d*y + ty
    };
    Affine LocalMatrix() const;
    Affine WorldMatrix() const;

    GameObject& owner;
    Vec3 localPos{}, localRot{}, localScl{1, 1, 1};
    Transform* parentTransform = nullptr;
    std::vector<Transform*> childList;
    unsigned changeVersion = 0;
};
