/*
 * Gives physics tests a recorder component and a fixture of scene builders. A test creates bodies
 * with the static helpers, which work on whatever scene SceneManager holds as active, adds the
 * recorder to an object, and later reads back which hooks ran, in what order and against whom. The
 * recorder's hooks funnel into one private method, so its own list and the optional outside list
 * get the same entries in the same order.
 */
#pragma once
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/GameObject.h"
#include "platform/PhysicsWorld2D.h"
#include "platform/Rigidbody2D.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <string>
#include <vector>

// Writes down every contact and overlap hook its object receives.
class HitLog : public Component {
  public:
    struct Entry {
        std::string kind; // "contact+", "contact-", "overlap+", "overlap-"
        std::string other;
        Vec2 normal{};
    };
    std::vector<Entry> entries;
    // Not owned: the vector has to stay alive for as long as hooks can still arrive here.
    std::vector<Entry>* copyTo = nullptr; // outlives this object when the test destroys it

    // An empty `other` matches every name: after contact+ from Floor and from Wall,
    // Count("contact+") is 2 and Count("contact+", "Wall") is 1.
    int Count(const std::string& kind, const std::string& other = "") const {
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const Entry& e) {
            return e.kind == kind && (other.empty() || e.other == other);
        }));
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        // Kind and name are joined without a separator, so a contact beginning with Floor reads
        // "contact+Floor".
        for (const Entry& e : entries)
            out.push_back(e.kind + e.other);
        return out;
    }
    void OnContactBegin(const Collision2D& c) override { Add({"contact+", c.other->name, c.normal}); }
    void OnContactEnd(const Collision2D& c) override { Add({"contact-", c.other->name, c.normal}); }
    void OnOverlapBegin(GameObject& other) override { Add({"overlap+", other.name, {}}); }
    void OnOverlapEnd(GameObject& other) override { Add({"overlap-", other.name, {}}); }

  private:
    void Add(const Entry& e) {
        entries.push_back(e);
        if (copyTo) copyTo->push_back(e);
    }
};

// Builds small physics scenes in the active scene.
class PhysicsTest : public EngineFixture {
  protected:
    static GameObject* Object(const std::string& name, Vec2 at, Transform* parent = nullptr) {
        GameObject* o = SceneManager::Instance().CreateObject(name, parent);
        o->transform.SetPosition(at);
        return o;
    }
    // A fixed box without a body of its own, top surface at y = at.y + size.y / 2.
    static GameObject* Wall(const std::string& name, Vec2 at, Vec2 size = {20, 1}) {
        // With the default size, a wall at y = -0.5 has its top at y = 0.
        GameObject* o = Object(name, at);
        o->AddComponent<BoxCollider2D>()->SetSize(size);
        return o;
    }
    static GameObject* Crate(const std::string& name, Vec2 at,
                             RigidbodyType2D type = RigidbodyType2D::Dynamic, Vec2 size = {1, 1}) {
        GameObject* o = Object(name, at);
        o->AddComponent<Rigidbody2D>()->SetBodyType(type);
        o->AddComponent<BoxCollider2D>()->SetSize(size);
        return o;
    }
    static Vec2 At(const GameObject* o) { return o->transform.position().xy(); }
    static PhysicsWorld2D& World() { return PhysicsWorld2D::Of(SceneManager::Instance().active()); }
};
