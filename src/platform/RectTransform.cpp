/*
 * Turns anchors, pivot, offset and size into actual rectangles. LayoutIn does one step from parent
 * to child; CanvasRect repeats it from the canvas down and folds in each element's scale, and
 * ScreenRectangle converts the result to pixels. Nothing is cached, so each call walks up the
 * parents again and sees the current field values and screen size.
 */
#include "platform/RectTransform.h"

#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"

#include <cmath>

namespace {
const auto reg = ComponentType<RectTransform>("RectTransform")
                     .Field("anchorMin", &RectTransform::anchorMin)
                     .Field("anchorMax", &RectTransform::anchorMax)
                     .Field("pivot", &RectTransform::pivot)
                     .Field("anchoredPosition", &RectTransform::anchoredPosition)
                     .Field("sizeDelta", &RectTransform::sizeDelta);
}

// The anchors' span plus sizeDelta gives the size. With a parent 200 wide, anchors 0 and 1,
// sizeDelta.x -20 and pivot 0.5, the width is 180, the pivot lands at 100 and the left edge at 10.
RectTransform::Rect RectTransform::LayoutIn(const Rect& p) const {
    const float ax0 = p.x + anchorMin.x * p.w, ax1 = p.x + anchorMax.x * p.w;
    const float ay0 = p.y + anchorMin.y * p.h, ay1 = p.y + anchorMax.y * p.h;
    const float w = (ax1 - ax0) + sizeDelta.x;
    const float h = (ay1 - ay0) + sizeDelta.y;
    const float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    const float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    return {px - pivot.x * w, py - pivot.y * h, w, h};
}

// Uses the current pivot, so set the pivot first. Offsets 10 and -10 with pivot 0.5 give sizeDelta
// -20 and anchoredPosition 0.
void RectTransform::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
    sizeDelta = offsetMax - offsetMin;
    anchoredPosition = {offsetMin.x + sizeDelta.x * pivot.x, offsetMin.y + sizeDelta.y * pivot.y};
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

RectTransform::Rect RectTransform::CanvasRect() const {
    const Canvas* c = canvas();
    if (!c) return {};
    const float scale = c->ScaleFactor(Application::screenWidth(), Application::screenHeight());
    Rect r{0, 0, static_cast<float>(Application::screenWidth()) / scale,
           static_cast<float>(Application::screenHeight()) / scale};
    // Lay out from the canvas down to this object.
    std::vector<const RectTransform*> chain;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (const auto* rt = t->gameObject().GetComponent<RectTransform>()) chain.push_back(rt);
        // Tested after the push, so the canvas object's own rectangle is laid out first.
        if (t->gameObject().GetComponent<Canvas>()) break;
    }
    // Scaled elements grow around their pivot, as they are drawn: canvas = offset + factor * layout.
    Vec2 offset{0, 0};
    float factor = 1;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // A child of the canvas lays out in the canvas's area for it, as it is drawn.
        if (const Transform* parent = (*it)->transform().parent();
            parent && parent->gameObject().GetComponent<Canvas>())
            r = c->ChildArea(*it, r, Application::screenWidth(), Application::screenHeight());
        r = (*it)->LayoutIn(r);
        if (const float k = std::abs((*it)->transform().localScale().x); k != 1.0f) {
            const Vec2 p{r.x + (*it)->pivot.x * r.w, r.y + (*it)->pivot.y * r.h};
            // Keeps the pivot fixed: with k = 2 and the pivot at 100, offset becomes -100 and
            // factor 2, so 100 stays at 100 while 110 moves to 120.
            offset = offset + p * (factor * (1 - k));
            factor *= k;
        }
    }
    return {offset.x + r.x * factor, offset.y + r.y * factor, r.w * factor, r.h * factor};
}

ScreenRect RectTransform::ScreenRectangle() const {
    const Canvas* c = canvas();
    if (!c) return {};
    const float scale = c->ScaleFactor(Application::screenWidth(), Application::screenHeight());
    const Rect r = CanvasRect();
    // The top edge, y + h, becomes the screen's y: on a 720-pixel screen at scale 1, y 20 and h 30
    // give 670.
    return {r.x * scale, static_cast<float>(Application::screenHeight()) - (r.y + r.h) * scale, r.w * scale,
            r.h * scale};
}
