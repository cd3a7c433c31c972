/*
 * Turns a frame's mouse, touch, wheel, keyboard and gamepad input into calls on UI handlers.
 * Process runs the pointers first, then hover, scroll and navigation, all over one shared State.
 * Press finds the topmost object and climbs to the nearest one with a handler; Move and Release
 * then talk to the objects stored for that pointer, wherever it has gone. Navigate uses the same
 * Raycast to keep the focus on a button that a pointer could reach. Press must come before Move
 * and Release, which ignore unknown pointer ids.
 */
#include "platform/UIEventSystem.h"

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/FocusFrame.h"
#include "platform/GameObject.h"
#include "platform/Gamepad.h"
#include "platform/Input.h"
#include "platform/KeyboardNavigation.h"
#include "platform/Ref.h"
#include "platform/UIGraphic.h"
#include "platform/UITree.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {
// One pointer that is down. The two objects can differ: a press on a button inside a list that
// handles drags sends the press to the button and the moves to the list.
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
    Ref<GameObject> focused;
    // The focus a panel or dialog covered; it comes back when the cover goes.
    Ref<GameObject> coveredFocus;
    Ref<FocusFrame> frame;
    bool focusVisible = true;
};
State& S() {
    static State s;
    return s;
}

// Disabled components are passed over, so an object whose only handler is disabled lets the search
// in HandlerObject go on to its parent.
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

void MoveFocus(GameObject* to) {
    GameObject* from = S().focused.get();
    if (from && from != to)
        if (auto* b = from->GetComponent<Button>()) b->SetFocused(false);
    S().focused = to;
    if (to)
        if (auto* b = to->GetComponent<Button>()) b->SetFocused(true);
}

void Press(int id, Vec2 at) {
    Pointer& p = S().pointers[id];
    p.position = p.pressPosition = at;
    GameObject* hit = UIEventSystem::Raycast(at);
    GameObject* target = HandlerObject<IPointerHandler>(hit);
    p.pressed = target;
    p.dragged = HandlerObject<IDragHandler>(hit);
    // A press on something without a handler selects that object, and a press beside the UI clears
    // the selection. The focus differs: a press moves it only to a button.
    S().selected = target ? target : hit;
    // The UI took this press: a click on a panel or button is not a shot in the game behind it.
    if (hit && id < 0) Input::UseMouseButton(0);
    if (target && target->GetComponent<Button>()) MoveFocus(target);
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
    // The last stretch of movement reaches the drag handler before the release is sent.
    Move(id, at);
    // Copied, because the entry is erased before the release handlers run and they still need its
    // positions.
    const Pointer p = it->second;
    S().pointers.erase(it);
    if (id < 0 && p.pressed) Input::UseMouseButton(0);
    GameObject* pressed = p.pressed.get();
    Send<IPointerHandler>(pressed, [&](IPointerHandler& h) { h.OnPointerUp(Data(id, p, {})); });
    if (cancelled || !pressed || !p.pressed) return;
    // A click needs the release over the object that took the press; sliding off a button before
    // letting go gives no click.
    if (HandlerObject<IPointerHandler>(UIEventSystem::Raycast(at)) == pressed)
        Send<IPointerHandler>(pressed, [&](IPointerHandler& h) { h.OnPointerClick(Data(id, p, {})); });
}

void Hover() {
    if (!Input::mousePresent()) return;
    const Vec2 at = Input::mousePosition();
    GameObject* now = HandlerObject<IPointerHandler>(UIEventSystem::Raycast(at));
    GameObject* before = S().hovered.get();
    // The mouse position is tested every frame, so an object that moves under a resting mouse is
    // entered as well.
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
bool InNavigationGroup(const GameObject& o) {
    for (const Transform* t = &o.transform; t; t = t->parent())
        if (auto* group = t->gameObject().GetComponent<KeyboardNavigation>(); group && group->enabled())
            return true;
    return false;
}

// The buttons the keyboard can reach now, in drawing order: interactable, inside an active
// navigation group, and on top at their centre (a dialog's backdrop hides the menu under it).
std::vector<GameObject*> NavigableButtons() {
    // Candidates are gathered in one walk and tested afterwards, each with a Raycast that walks
    // the whole tree again, so the cost grows with buttons times elements.
    std::vector<std::pair<GameObject*, Vec2>> found;
    UITree::Walk(Application::screenWidth(), Application::screenHeight(), [&](const UINode& node) {
        auto* button = node.object->GetComponent<Button>();
        if (!button || !button->enabled() || !button->interactable) return;
        if (node.rect.w <= 0 || node.rect.h <= 0 || !InNavigationGroup(*node.object)) return;
        const Vec2 centre{node.rect.x + node.rect.w / 2, node.rect.y + node.rect.h / 2};
        if (node.clip && !node.clip->Contains(centre)) return;
        found.emplace_back(node.object, centre);
    });
    std::vector<GameObject*> out;
    // The hit may be a label on the button, so the handler object above it is compared, not the
    // hit itself.
    for (const auto& [object, centre] : found)
        if (HandlerObject<IPointerHandler>(UIEventSystem::Raycast(centre)) == object) out.push_back(object);
    return out;
}

bool Pressed(std::initializer_list<KeyCode> keys) {
    bool any = false;
    // No early exit: when Return and Space go down together, both must be used up or one would
    // stay for the game.
    for (KeyCode k : keys)
        if (Input::GetKeyDown(k)) {
            any = true;
            Input::UseKey(k);
        }
    return any;
}

bool PadPressed(std::initializer_list<PadButton> buttons) {
    bool any = false;
    for (PadButton b : buttons)
        if (Gamepad::GetButtonDown(b)) {
            any = true;
            Gamepad::UseButton(b);
        }
    return any;
}

void Navigate() {
    // Typing into a text field owns the keys.
    if (Input::textInputActive()) return;
    const std::vector<GameObject*> buttons = NavigableButtons();
    GameObject* current = S().focused.get();
    const auto at = std::find(buttons.begin(), buttons.end(), current);
    // True for no focus as well as for one that is covered or gone. A dialog opening over focused
    // button M stores M and focuses the dialog's first button; once the dialog's buttons are
    // inactive and M is reachable, M gets the focus back and the stored one is cleared.
    if (at == buttons.end()) {
        if (current && current->activeInHierarchy()) S().coveredFocus = current;
        GameObject* back = S().coveredFocus.get();
        const bool backReachable = back && std::find(buttons.begin(), buttons.end(), back) != buttons.end();
        MoveFocus(buttons.empty() ? nullptr : backReachable ? back : buttons.front());
        if (backReachable) S().coveredFocus.reset();
    }
    // Returning here leaves the keys unused, so the game still gets them when no button is
    // reachable.
    if (buttons.empty()) return;
    if (!S().frame) S().frame = FocusFrame::Instance();

    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    int step = 0;
    if (Pressed({KeyCode::Tab})) step = shift ? -1 : 1;
    if (Pressed({KeyCode::DownArrow, KeyCode::RightArrow})) step = 1;
    if (Pressed({KeyCode::UpArrow, KeyCode::LeftArrow})) step = -1;
    // The d-pad moves the same focus; A presses the focused button.
    if (PadPressed({PadButton::DPadDown, PadButton::DPadRight})) step = 1;
    if (PadPressed({PadButton::DPadUp, PadButton::DPadLeft})) step = -1;
    // Both are evaluated before they are combined; a direct || could skip the gamepad call and
    // leave A unused.
    const bool keyActivate = Pressed({KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Space});
    const bool padActivate = PadPressed({PadButton::A});
    const bool activate = keyActivate || padActivate;
    if (step != 0 || activate) S().focusVisible = true;
    if (step != 0) {
        const auto here = std::find(buttons.begin(), buttons.end(), S().focused.get());
        const auto n = static_cast<long>(buttons.size());
        // Adding n keeps the remainder from going negative: from the first of 3 buttons, step -1
        // gives (0 - 1 + 3) % 3 = 2, the last.
        const long index = here == buttons.end() ? 0 : (here - buttons.begin() + step + n) % n;
        MoveFocus(buttons[static_cast<size_t>(index)]);
    }
    // The focus is read after the step, so a move and an activation in one frame click the newly
    // focused button.
    if (activate && S().focused)
        if (auto* b = S().focused->GetComponent<Button>()) b->Click();
}
} // namespace

GameObject* UIEventSystem::Raycast(Vec2 point) {
    GameObject* top = nullptr;
    UITree::Walk(Application::screenWidth(), Application::screenHeight(), [&](const UINode& node) {
        if (node.clip && !node.clip->Contains(point)) return;
        if (!node.rect.Contains(point)) return;
        // The kind check must come before the cast, which is unchecked. One graphic that takes
        // pointers is enough, and the return ends this visit, not the walk.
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
    // Up and down in one frame with the button still held means it was released and pressed again,
    // so the old press ends before the new one starts. Without held it is a quick click, released
    // after Press.
    if (up && (held || !down)) Release(-1, mouse, false);
    if (down) Press(-1, mouse);
    if (down && up && !held) Release(-1, mouse, false);
    if (held && !down) Move(-1, mouse);

    for (const Touch& t : Input::touches()) {
        if (t.phase == TouchPhase::Began) S().focusVisible = false;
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
    // Ids are collected first, because Release erases from the map being looped over.
    for (const auto& [id, p] : S().pointers)
        if (id >= 0 && std::none_of(Input::touches().begin(), Input::touches().end(),
                                    [id = id](const Touch& t) { return t.fingerId == id; }))
            lost.push_back(id);
    for (int id : lost)
        Release(id, S().pointers[id].position, true);
    Hover();
    Scroll();
    Navigate();
}

GameObject* UIEventSystem::selected() {
    return S().selected.get();
}

void UIEventSystem::SetSelected(GameObject* object) {
    S().selected = object;
}

GameObject* UIEventSystem::focused() {
    return S().focused.get();
}

void UIEventSystem::SetFocused(GameObject* button) {
    GameObject* before = S().focused.get();
    // An old focus that is still active is remembered, so Navigate can return to it once the new
    // one is unreachable.
    if (before && before != button && before->activeInHierarchy()) S().coveredFocus = before;
    MoveFocus(button);
}

bool UIEventSystem::focusVisible() {
    return S().focusVisible && S().focused;
}

// Drops everything silently: no handler hears a release or exit, and no button is told that it
// lost the focus.
void UIEventSystem::Reset() {
    S() = State{};
}
