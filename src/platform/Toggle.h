#pragma once
#include "platform/PointerHandler.h"
#include "platform/UIGraphic.h"

#include <functional>
#include <vector>

// A box that a click turns on and off; it draws the box (`color`) and, when on, its check mark.
class Toggle : public UIGraphic, public IPointerHandler {
  public:
    bool interactable = true;
    Color checkColor{0.1f, 0.9f, 1, 1};
    std::vector<std::function<void(bool)>> onValueChanged;

    bool IsOn() const { return on; }
    // Listeners hear only real changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { on = value; }

    void OnPointerClick(const PointerEventData&) override;
    void DrawUI(Renderer& renderer, const ScreenRect& rect, float scale) override;

  private:
    bool on = false;
};
