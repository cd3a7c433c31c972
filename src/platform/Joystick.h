#pragma once
#include "platform/PointerHandler.h"
#include "platform/UIGraphic.h"

// The on-screen stick: a finger or the mouse pressed on its base and dragged moves the knob; the
// value is the knob's offset from the centre as -1 to 1 on each axis. In fixed mode the base stays
// where it was laid out.
class Joystick : public UIGraphic, public IPointerHandler, public IDragHandler {
  public:
    enum class Mode { Fixed };
    Mode mode = Mode::Fixed;
    // Offsets below this fraction of the radius read as 0.
    float deadZone = 0.05f;
    std::string baseSprite = "joystick_base";
    std::string knobSprite = "joystick_knob";

    float Horizontal() const { return value.x; }
    float Vertical() const { return value.y; }
    Vec2 Direction() const { return value; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData&) override { value = {}; }
    void OnDisabled() override { value = {}; }
    void DrawUI(Renderer& renderer, const ScreenRect& rect, float scale) override;

  private:
    void SetFromPointer(Vec2 screen);
    Vec2 value{};
};
