#pragma once
#include "platform/UIGraphic.h"

// A filled rectangle on a canvas, optionally only partly filled (a bar) from the left.
class UIImage : public UIGraphic {
  public:
    float fillAmount = 1.0f;
    // A thin outline in this colour when its alpha is above zero (panels, buttons).
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 2.0f;
    void DrawUI(Renderer& renderer, const ScreenRect& rect, float scale) override;
};
