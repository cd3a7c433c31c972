#pragma once
#include "platform/Component.h"
#include "platform/PointerHandler.h"

#include <map>
#include <string>

// The on-screen jump, shoot, super-weapon and site buttons. Each finger is followed on its own: a
// release belongs to the button that finger pressed, even when it slid off, so a held jump never
// sticks. With touchAreaPadding the button takes touches a thumb's width around its picture.
class TouchScreenButtonHandler : public Component, public IPointerHandler {
  public:
    static constexpr const char* TOUCH_AREA_NAME = "TouchArea";

    float touchAreaPadding = 0;

    void OnStart() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisabled() override;

  private:
    void Dispatch(bool isDown, const std::string& name);
    void AddTouchArea();
    std::map<int, std::string> pressedByPointer;
};
