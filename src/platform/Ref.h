#pragma once
#include "platform/Check.h"

#include <memory>

// Shared liveness flag of an engine object; handles keep it, the object clears it when it goes.
struct LifeToken {
    bool alive = true;
};

// A checked handle to an engine object (scene object or component). It reads as empty once the
// object has been destroyed, so nothing dangles across frames.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr(object), token(object ? object->lifeToken() : nullptr) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr(other.get()), token(other.get() ? other.get()->lifeToken() : nullptr) {}

    T* get() const { return token && token->alive ? ptr : nullptr; }
    // Reaching through an empty handle is a bug: check it first (or use get()).
    T* operator->() const {
        T* object = get();
        ZV_CHECK(object, "reached through an empty Ref");
        return object;
    }
    T& operator*() const {
        T* object = get();
        ZV_CHECK(object, "dereferenced an empty Ref");
        return *object;
    }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() {
        ptr = nullptr;
        token.reset();
    }

  private:
    T* ptr = nullptr;
    std::shared_ptr<LifeToken> token;
};

// Base of everything a Ref can point at.
class EngineObject {
  public:
    EngineObject() : token(std::make_shared<LifeToken>()) {}
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;
    virtual ~EngineObject() { token->alive = false; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token; }
    bool IsAlive() const { return token->alive; }

  protected:
    void MarkDead() { token->alive = false; }

  private:
    std::shared_ptr<LifeToken> token;
};
