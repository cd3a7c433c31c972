#pragma once
#include "platform/Math.h"

// Where a pointer (the mouse, id -1, or a finger, its touch id) is and where it went down.
struct PointerEventData {
    int pointerId = -1;
    Vec2 position{};      // screen pixels, y down
    Vec2 delta{};         // moved since last frame
    Vec2 pressPosition{}; // where it went down
    Vec2 scrollDelta{};   // wheel turns, up positive
};

// A UI component that hears pointers. Down goes to the topmost element under the pointer (the
// nearest handler from there up through its parents); Up and Click go to the one that took Down,
// Click only when the pointer is released over it.
class IPointerHandler {
  public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
};

// Hears the moves of a pointer that went down on it, until it is released.
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData&) = 0;
};

// Hears the mouse wheel while the mouse is over it.
class IScrollHandler {
  public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData&) = 0;
};

// Marks a UI element whose children are drawn and hit only inside its rectangle.
class IClipsChildren {
  public:
    virtual ~IClipsChildren() = default;
};
