#include "platform/UIEventSystem.h"

#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Ref.h"
#include "platform/UIGraphic.h"
#include "platform/UITree.h"

#include <map>

namespace {
struct Pointer {
    Ref<GameObject> pressed; // the object whose handler took Down
    Ref<GameObject> dragged; // the object whose drag handler hears the moves
    Vec2 pressPosition;
    Vec2 position;
};
struct State {
    std::map<int, Pointer> pointers; // -1: the mouse; others: finger ids
    Ref<GameObject> hovered;
    Ref<GameObject> selected;
};
State& S() {
    static State s;
    return s;
}

template <class Handler>
Handler* HandlerOn(GameObject& o) {
    for (const auto& c : o.components())
        if (c->enabled())
            if (auto* h = dynamic_cast<Handler*>(c.get())) return h;
    return nullptr;
}

// The nearest object from `hit` up through its parents with a handler of that kind.
template <class Handler>
GameObject* HandlerObject(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->transform.parent() ? &o->transform.parent()->gameObject() : nullptr)
        if (HandlerOn<Handler>(*o)) return o;
    return nullptr;
}

template <class Handler, class Call>
void Send(GameObject* target, Call call) {
    if (!target) return;
    if (Handler* h = HandlerOn<Handler>(*target)) call(*h);
}

PointerEventData Data(int id, const Pointer& p, Vec2 delta) {
    PointerEventData d;
    d.pointerId = id;
    d.position = p.position;
    d.delta = delta;
    d.pressPosition = p.pressPosition;
    return d;
}

void Press(int id, Vec2 at) {
    Pointer& p = S().pointers[id];
    p.position = p.pressPosition = at;
    GameObject* hit = UIEventSystem::Raycast(at);
    GameObject* target = HandlerObject<IPointerHandler>(hit);
    p.pressed = target;
    p.dragged = HandlerObject<IDragHandler>(hit);
    S().selected = target ? target : hit;
    Send<IPointerHandler>(target, [&](IPointerHandler& h) { h.OnPointerDown(Data(id, p, {})); });
}

void Move(int id, Vec2 at) {
    auto it = S().pointers.find(id);
    if (it == S().pointers.end()) return;
    Pointer& p = it->second;
    const Vec2 delta = at - p.position;
    p.position = at;
    if (delta.x == 0 && delta.y == 0) return;
    Send<IDragHandler>(p.dragged.get(), [&](IDragHandler& h) { h.OnDrag(Data(id, p, delta)); });
}

void Release(int id, Vec2 at, bool cancelled) {
    auto it = S().pointers.find(id);
    if (it == S().pointers.end()) return;
    Move(id, at);
    const Pointer p = it->second;
    S().pointers.erase(it);
    GameObject* pressed = p.pressed.get();
    Send<IPointerHandler>(pressed, [&](IPointerHandler& h) { h.OnPointerUp(Data(id, p, {})); });
    if (cancelled || !pressed || !p.pressed) return;
    if (HandlerObject<IPointerHandler>(UIEventSystem::Raycast(at)) == pressed)
        Send<IPointerHandler>(pressed, [&](IPointerHandler& h) { h.OnPointerClick(Data(id, p, {})); });
}

void Hover() {
    if (!Input::mousePresent()) return;
    const Vec2 at = Input::mousePosition();
    GameObject* now = HandlerObject<IPointerHandler>(UIEventSystem::Raycast(at));
    GameObject* before = S().hovered.get();
    if (now == before) return;
    PointerEventData d;
    d.position = at;
    Send<IPointerHandler>(before, [&](IPointerHandler& h) { h.OnPointerExit(d); });
    S().hovered = now;
    Send<IPointerHandler>(now, [&](IPointerHandler& h) { h.OnPointerEnter(d); });
}

void Scroll() {
    const Vec2 wheel = Input::mouseScrollDelta();
    if (wheel.x == 0 && wheel.y == 0) return;
    PointerEventData d;
    d.position = Input::mousePosition();
    d.scrollDelta = wheel;
    Send<IScrollHandler>(HandlerObject<IScrollHandler>(UIEventSystem::Raycast(d.position)),
                         [&](IScrollHandler& h) { h.OnScroll(d); });
}
} // namespace

GameObject* UIEventSystem::Raycast(Vec2 point) {
    GameObject* top = nullptr;
    UITree::Walk(Application::screenWidth(), Application::screenHeight(), [&](const UINode& node) {
        if (node.clip && !node.clip->Contains(point)) return;
        if (!node.rect.Contains(point)) return;
        for (const auto& c : node.object->components())
            if (c->enabled() && c->drawKind() == Component::DrawKind::UI &&
                static_cast<UIGraphic*>(c.get())->raycastTarget) {
                top = node.object; // later in drawing order is on top
                return;
            }
    });
    return top;
}

void UIEventSystem::Process() {
    // The mouse: a press and a release inside one frame still make a click.
    const bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0),
               held = Input::GetMouseButton(0);
    const Vec2 mouse = Input::mousePosition();
    if (up && (held || !down)) Release(-1, mouse, false);
    if (down) Press(-1, mouse);
    if (down && up && !held) Release(-1, mouse, false);
    if (held && !down) Move(-1, mouse);

    for (const Touch& t : Input::touches()) {
        const bool known = S().pointers.count(t.fingerId) != 0;
        switch (t.phase) {
        case TouchPhase::Began:
            Press(t.fingerId, t.position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (known) Move(t.fingerId, t.position);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (!known) Press(t.fingerId, t.position - t.deltaPosition); // down and up within one frame
            Release(t.fingerId, t.position, t.phase == TouchPhase::Canceled);
            break;
        }
    }
    // A finger that went away without an ending (the touch list was reset) lets go without a click.
    std::vector<int> lost;
    for (const auto& [id, p] : S().pointers)
        if (id >= 0 && std::none_of(Input::touches().begin(), Input::touches().end(),
                                    [id = id](const Touch& t) { return t.fingerId == id; }))
            lost.push_back(id);
    for (int id : lost)
        Release(id, S().pointers[id].position, true);
    Hover();
    Scroll();
}

GameObject* UIEventSystem::selected() {
    return S().selected.get();
}

void UIEventSystem::SetSelected(GameObject* object) {
    S().selected = object;
}

void UIEventSystem::Reset() {
    S() = State{};
}
