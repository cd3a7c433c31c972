#pragma once
#include "platform/UIGraphic.h"

#include <string>

// A filled rectangle on a canvas, optionally only partly filled (a bar) from the left.
// With a sprite it shows the sprite tinted by `color`, cut at the same fill amount.
class UIImage : public UIGraphic {
  public:
    std::string sprite;
    bool preserveAspect = false;
    float fillAmount = 1.0f;
    // A thin outline in this colour when its alpha is above zero (panels, buttons).
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 2.0f;
    void DrawUI(Renderer& renderer, const ScreenRect& rect, float scale) override;
};
