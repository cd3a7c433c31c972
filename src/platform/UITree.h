#pragma once
#include "platform/ScreenRect.h"

#include <functional>

class Camera2D;
class Canvas;
class GameObject;

// One UI object as laid out this frame: its rectangle on screen, the canvas scale, and the
// rectangle its drawing is clipped to (null when unclipped).
struct UINode {
    GameObject* object = nullptr;
    ScreenRect rect;
    float scale = 1;
    const ScreenRect* clip = nullptr;
};

// Walks every active canvas of the kept and the active scene in drawing order: canvases by sorting
// order, each in hierarchy order with parents before children. Drawing and hit testing share it,
// so what is hit is what is seen.
class UITree {
  public:
    // Screen canvases only; world canvases are drawn in the world pass.
    static void Walk(int screenWidth, int screenHeight, const std::function<void(const UINode&)>& visit);
    // One world canvas as the camera sees it.
    static void WalkWorldCanvas(Canvas& canvas, const Camera2D& camera, int screenWidth, int screenHeight,
                                const std::function<void(const UINode&)>& visit);
};
