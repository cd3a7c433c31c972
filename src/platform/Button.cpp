#include "platform/Button.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/UIGraphic.h"

namespace {
const auto reg = ComponentType<Button>("Button")
                     .Field("interactable", &Button::interactable)
                     .Field("normalColor", &Button::normalColor)
                     .Field("highlightedColor", &Button::highlightedColor)
                     .Field("pressedColor", &Button::pressedColor)
                     .Field("disabledColor", &Button::disabledColor);
}

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    // A listener may change the list (or destroy the button); call a copy.
    const auto listeners = onClick;
    for (const auto& l : listeners)
        if (l) l();
}

void Button::OnPointerDown(const PointerEventData&) {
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

void Button::OnLateFrame() {
    ApplyTint();
}

void Button::OnDisabled() {
    pressed = hovered = false;
    ApplyTint();
}

void Button::ApplyTint() {
    UIGraphic* graphic = gameObject().GetComponent<UIGraphic>();
    if (!graphic) return;
    if (!interactable)
        graphic->tint = disabledColor;
    else if (pressed)
        graphic->tint = pressedColor;
    else if (hovered)
        graphic->tint = highlightedColor;
    else
        graphic->tint = normalColor;
}
