#pragma once
#include "platform/PointerHandler.h"
#include "platform/UIGraphic.h"

#include <functional>
#include <vector>

// A horizontal bar with a handle: pressing or dragging along it sets the value between min and max.
// It draws its track (`color`), the filled part and the handle itself.
class Slider : public UIGraphic, public IPointerHandler, public IDragHandler {
  public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Color fillColor{0.1f, 0.9f, 1, 1};
    Color handleColor{1, 1, 1, 1};
    std::vector<std::function<void(float)>> onValueChanged;

    float value() const { return current; }
    // Clamped (and rounded for whole numbers); listeners hear only real changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void DrawUI(Renderer& renderer, const ScreenRect& rect, float scale) override;

  private:
    float Clamp(float v) const;
    void SetFromPointer(Vec2 screen);
    float current = 0;
};
