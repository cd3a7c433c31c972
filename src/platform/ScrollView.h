#pragma once
#include "platform/Component.h"
#include "platform/PointerHandler.h"

class RectTransform;

// A vertical scroll view on a viewport object: it clips its content child (the first child with a
// RectTransform) to its rectangle and moves it up and down by mouse wheel and by drag (finger or
// mouse), never past the content's top or bottom.
class ScrollView : public Component, public IClipsChildren, public IScrollHandler, public IDragHandler {
  public:
    // Canvas units moved per wheel notch.
    float scrollSensitivity = 40;

    // How far the content is scrolled, in canvas units from the top (0) to its bottom edge showing.
    float offset() const { return scrolled; }
    float maxOffset() const;
    void SetOffset(float value);
    // The same as a fraction: 1 shows the top of the content, 0 its bottom.
    float normalizedPosition() const;
    void SetNormalizedPosition(float value);

    RectTransform* content() const;
    void OnScroll(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnLateFrame() override;

  private:
    void Apply();
    float scrolled = 0;
    // Where the content sat before any scrolling, so that scrolling only ever adds to it.
    float restY = 0;
    bool restKnown = false;
    const RectTransform* restOf = nullptr;
};
