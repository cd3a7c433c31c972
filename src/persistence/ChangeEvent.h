#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A list of callbacks fired synchronously in subscription order. Subscribers that die with their scene
// unsubscribe by the id they got. A callback may subscribe or unsubscribe (itself or others) while the
// event fires: new callbacks wait for the next firing, removed ones are not called any more.
template <class... Args>
class ChangeEvent {
  public:
    using Handler = std::function<void(Args...)>;
    using SubscriptionId = uint64_t;

    ChangeEvent() = default;
    ChangeEvent(const ChangeEvent&) = delete;
    ChangeEvent& operator=(const ChangeEvent&) = delete;

    SubscriptionId Subscribe(Handler handler) {
        const SubscriptionId id = nextId++;
        subscribers.push_back(std::make_shared<Subscriber>(Subscriber{id, std::move(handler), true}));
        return id;
    }

    void Unsubscribe(SubscriptionId id) {
        for (auto& subscriber : subscribers) {
            if (subscriber->id == id) subscriber->isActive = false;
        }
        if (firingDepth == 0) Compact();
    }

    void UnsubscribeAll() {
        for (auto& subscriber : subscribers)
            subscriber->isActive = false;
        if (firingDepth == 0) Compact();
    }

    size_t SubscriberCount() const {
        size_t count = 0;
        for (const auto& subscriber : subscribers)
            count += subscriber->isActive ? 1 : 0;
        return count;
    }

    void Invoke(Args... args) {
        if (subscribers.empty()) return;
        const FiringScope scope(*this);
        const size_t count = subscribers.size();
        for (size_t i = 0; i < count; ++i) {
            // Hold the subscriber: the callback may unsubscribe itself and grow the list.
            const std::shared_ptr<Subscriber> subscriber = subscribers[i];
            if (subscriber->isActive && subscriber->handler) subscriber->handler(args...);
        }
    }

  private:
    struct Subscriber {
        SubscriptionId id;
        Handler handler;
        bool isActive;
    };

    struct FiringScope {
        explicit FiringScope(ChangeEvent& event) : event(event) { ++event.firingDepth; }
        ~FiringScope() {
            if (--event.firingDepth == 0) event.Compact();
        }
        ChangeEvent& event;
    };

    void Compact() {
        std::erase_if(subscribers, [](const auto& subscriber) { return !subscriber->isActive; });
    }

    std::vector<std::shared_ptr<Subscriber>> subscribers;
    SubscriptionId nextId = 1;
    int firingDepth = 0;
};
