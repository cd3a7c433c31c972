#pragma once
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/PointerHandler.h"

#include <functional>
#include <vector>

// A pressable UI element: it tints the graphic on its object while hovered, pressed or not
// interactable, and calls its listeners once per click.
class Button : public Component, public IPointerHandler {
  public:
    bool interactable = true;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9f, 0.9f, 0.9f, 1};
    Color pressedColor{0.7f, 0.7f, 0.7f, 1};
    Color disabledColor{0.55f, 0.55f, 0.55f, 0.6f};
    std::vector<std::function<void()>> onClick;

    void AddListener(std::function<void()> listener) { onClick.push_back(std::move(listener)); }
    void RemoveAllListeners() { onClick.clear(); }
    // Calls the listeners as a click would (keyboard shortcuts, tests).
    void Click();
    bool isPressed() const { return pressed; }

    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerClick(const PointerEventData&) override;
    void OnPointerEnter(const PointerEventData&) override { hovered = true; }
    void OnPointerExit(const PointerEventData&) override { hovered = false; }
    void OnLateFrame() override;
    void OnDisabled() override;

  private:
    void ApplyTint();
    bool pressed = false;
    bool hovered = false;
};
