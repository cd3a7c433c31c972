/*
 * Turns pointer events into a pressed state, a tint and clicks. A click first calls the button's
 * own listeners, then the observers kept as a service of the scene, so one observer can hear all
 * its buttons. Both kinds of callback may change the lists or destroy the button, so Click works
 * on copies and checks a Ref to itself before going on.
 */
#include "platform/Button.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UIGraphic.h"

#include <algorithm>
#include <utility>

namespace {
const auto reg = ComponentType<Button>("Button")
                     .Field("interactable", &Button::interactable)
                     .Field("normalColor", &Button::normalColor)
                     .Field("highlightedColor", &Button::highlightedColor)
                     .Field("pressedColor", &Button::pressedColor)
                     .Field("disabledColor", &Button::disabledColor);

// The click observers of one scene; they live and die with it.
struct ButtonClickObservers : SceneService {
    // The owner pointer is only compared, never followed; it serves as the key for removal.
    std::vector<std::pair<const void*, std::function<void(Button&)>>> observers;
};
} // namespace

void Button::ObserveClicks(Scene& scene, const void* owner, std::function<void(Button&)> observer) {
    scene.Service<ButtonClickObservers>().observers.emplace_back(owner, std::move(observer));
}

void Button::StopObservingClicks(Scene& scene, const void* owner) {
    // FindService is used here, and in Click, so that a scene without observers need not gain an
    // empty service.
    if (auto* service = scene.FindService<ButtonClickObservers>())
        std::erase_if(service->observers, [owner](const auto& entry) { return entry.first == owner; });
}

void Button::Click() {
    // Also covers callers that come without a pointer event, such as shortcuts.
    if (!interactable || !IsActiveAndEnabled()) return;
    const Ref<Button> self(this);
    // A listener may change the list (or destroy the button); call a copy.
    const auto listeners = onClick;
    for (const auto& l : listeners)
        if (l) l();
    // The click happened even if a listener hid the button (the pause's menu button hides its panel).
    if (!self) return;
    Scene* scene = gameObject().scene();
    auto* service = scene ? scene->FindService<ButtonClickObservers>() : nullptr;
    if (!service) return;
    // Copied so that an observer may add or remove others during the loop; such changes count from
    // the next click.
    const auto observers = service->observers;
    for (const auto& [owner, observer] : observers)
        if (self && observer) observer(*this);
}

void Button::SetFocused(bool value) {
    focused = value;
    ApplyTint();
}

void Button::OnPointerDown(const PointerEventData&) {
    // A button that is not interactable never becomes pressed, though the event still arrives.
    pressed = interactable;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

// Enter and exit only set hovered, and interactable and the colours are public fields, so the tint
// is worked out anew each frame to pick up changes.
void Button::OnLateFrame() {
    ApplyTint();
}

void Button::OnDisabled() {
    // Cleared so that a button hidden in mid-press does not come back looking pressed; focus is
    // kept.
    pressed = hovered = false;
    ApplyTint();
}

void Button::ApplyTint() {
    UIGraphic* graphic = gameObject().GetComponent<UIGraphic>();
    if (!graphic) return;
    // The order sets the precedence: disabled beats pressed, and pressed beats hover or focus.
    if (!interactable)
        graphic->tint = disabledColor;
    else if (pressed)
        graphic->tint = pressedColor;
    else if (hovered || focused)
        graphic->tint = highlightedColor;
    else
        graphic->tint = normalColor;
}
