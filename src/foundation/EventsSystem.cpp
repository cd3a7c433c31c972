/*
 * Keeps a list of listeners per event name and calls them in the order they subscribed.
 * Subscribing the same listener twice makes it run twice, and each Unsubscribe takes away one
 * entry.
 */
#include "foundation/EventsSystem.h"

#include <algorithm>

EventsSystem& EventsSystem::Instance() {
    static EventsSystem instance;
    return instance;
}

void EventsSystem::Subscribe(const std::string& eventName, const EventListener& listener) {
    eventDictionary[eventName].push_back(listener);
}

void EventsSystem::Unsubscribe(const std::string& eventName, const EventListener& listener) {
    auto it = eventDictionary.find(eventName);
    if (it == eventDictionary.end()) return;
    auto& list = it->second;
    // Searches from the back, so the newest duplicate goes first.
    auto last = std::find(list.rbegin(), list.rend(), listener);
    if (last == list.rend()) return;
    // A reverse iterator's base lies one place after its element, hence the step before
    // converting.
    list.erase(std::next(last).base());
    if (list.empty()) eventDictionary.erase(it);
}

void EventsSystem::TriggerEvent(const std::string& eventName) {
    auto it = eventDictionary.find(eventName);
    if (it == eventDictionary.end() || it->second.empty()) return;
    // A copy: a listener may subscribe or unsubscribe while the event runs.
    const auto listeners = it->second;
    // Listeners removed while the event runs are still called this time; null or empty ones are
    // skipped.
    for (const auto& listener : listeners)
        if (listener && *listener) (*listener)();
}
