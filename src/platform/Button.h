#pragma once
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/PointerHandler.h"

#include <functional>
#include <vector>

class Scene;

// A pressable UI element: it tints the graphic on its object while hovered, focused, pressed or not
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
    bool IsPressed() const { return pressed; }
    // The keyboard's focus is on this button (set by the UI event system).
    bool IsFocused() const { return focused; }
    void SetFocused(bool value);

    // Hears every click of every button in `scene`, after the button's own listeners, whether the
    // button was there, hidden or made later: screens that act on buttons by name use it.
    static void ObserveClicks(Scene& scene, const void* owner, std::function<void(Button&)> observer);
    static void StopObservingClicks(Scene& scene, const void* owner);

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
    bool focused = false;
};
