#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A named-event bus. A listener is a shared callback, so the same one can be found again to
// unsubscribe it.
using EventListener = std::shared_ptr<std::function<void()>>;

inline EventListener MakeListener(std::function<void()> fn) {
    return std::make_shared<std::function<void()>>(std::move(fn));
}

class EventsSystem {
  public:
    static constexpr const char* ENEMY_DESTROYED = "EnemyDestroyed";

    static EventsSystem& Instance();

    void Subscribe(const std::string& eventName, const EventListener& listener);
    void Unsubscribe(const std::string& eventName, const EventListener& listener);
    void TriggerEvent(const std::string& eventName);
    // Forgets every listener, as at start-up.
    void Reset() { eventDictionary.clear(); }

    std::map<std::string, std::vector<EventListener>> eventDictionary;

  private:
    EventsSystem() = default;
};
