/*
 * Scrolls a content child by writing its anchored y. Wheel, drag and the setters end in SetOffset,
 * which stores the wanted offset and lets Apply clamp it and place the content relative to its
 * remembered rest position.
 */
#include "platform/ScrollView.h"

#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"

#include <algorithm>

namespace {
const auto reg =
    ComponentType<ScrollView>("ScrollView").Field("scrollSensitivity", &ScrollView::scrollSensitivity);
}

RectTransform* ScrollView::content() const {
    for (Transform* child : transform().children())
        if (auto* rt = child->gameObject().GetComponent<RectTransform>()) return rt;
    return nullptr;
}

float ScrollView::maxOffset() const {
    const RectTransform* viewport = gameObject().GetComponent<RectTransform>();
    const RectTransform* c = content();
    if (!viewport || !c) return 0;
    // Content 500 high in a viewport 300 high can scroll by 200; shorter content gives 0 and stays
    // put.
    return std::max(0.0f, c->CanvasRect().h - viewport->CanvasRect().h);
}

void ScrollView::SetOffset(float value) {
    scrolled = value;
    Apply();
}

float ScrollView::normalizedPosition() const {
    const float most = maxOffset();
    // Scrolled by 50 out of 200 gives 0.75. With nothing to scroll it reports the top, which also
    // avoids dividing by zero.
    return most > 0 ? 1.0f - scrolled / most : 1.0f;
}

void ScrollView::SetNormalizedPosition(float value) {
    SetOffset((1.0f - std::clamp(value, 0.0f, 1.0f)) * maxOffset());
}

void ScrollView::OnScroll(const PointerEventData& data) {
    // Turning the wheel up shows what is above.
    SetOffset(scrolled - data.scrollDelta.y * scrollSensitivity);
}

void ScrollView::OnDrag(const PointerEventData& data) {
    const RectTransform* viewport = gameObject().GetComponent<RectTransform>();
    const Canvas* canvas = viewport ? viewport->canvas() : nullptr;
    // The drag comes in screen pixels and the offset is in canvas units: at scale 2, moving 10
    // pixels up adds 5.
    const float scale =
        canvas ? canvas->ScaleFactor(Application::screenWidth(), Application::screenHeight()) : 1.0f;
    // The content follows the pointer; screen y grows downwards.
    SetOffset(scrolled - data.delta.y / std::max(scale, 1e-6f));
}

void ScrollView::OnLateFrame() {
    // The content may have grown or shrunk since the last scroll.
    Apply();
}

void ScrollView::Apply() {
    RectTransform* c = content();
    if (!c) return;
    // The rest position is read once per content child; reading it again later would count the
    // scrolling already applied. Another first child gets its own rest position, while the offset
    // carries over.
    if (!restKnown || restOf != c) {
        restY = c->anchoredPosition.y;
        restOf = c;
        restKnown = true;
    }
    scrolled = std::clamp(scrolled, 0.0f, maxOffset());
    c->anchoredPosition.y = restY + scrolled;
}
