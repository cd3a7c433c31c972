#pragma once
#include "platform/Renderer.h"
#include "platform/UIGraphic.h"

#include <string>

// A text on a canvas. `faceColor` is the colour the glyphs are filled with; `color` tints the whole
// label (both are set together by most callers).
class TextLabel : public UIGraphic {
  public:
    std::string text;
    float fontSize = 36;
    Color faceColor{1, 1, 1, 1};
    bool bold = false;
    TextAlign alignment = TextAlign::Center;
    TextVerticalAlign verticalAlignment = TextVerticalAlign::Middle;

    TextLabel() { raycastTarget = false; }
    void DrawUI(Renderer& renderer, const ScreenRect& rect, float scale) override;
};
