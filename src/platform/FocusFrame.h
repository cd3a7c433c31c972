#pragma once
#include "platform/UIGraphic.h"

// The neon frame around the button that has the keyboard's focus. It lives on its own canvas, kept
// across scenes and drawn over every screen's UI, so no panel or dialog hides it.
class FocusFrame : public UIGraphic {
  public:
    // The frame object, made on first use.
    static FocusFrame* Instance();

    FocusFrame() { raycastTarget = false; }
    void DrawUI(Renderer& renderer, const ScreenRect& rect, float scale) override;
};
