#include "platform/UIImage.h"

#include "platform/ComponentRegistry.h"

#include <algorithm>

namespace {
const auto reg = ComponentType<UIImage>("UIImage")
                     .Field("color", &UIImage::color)
                     .Field("fillAmount", &UIImage::fillAmount)
                     .Field("outlineColor", &UIImage::outlineColor)
                     .Field("outlineWidth", &UIImage::outlineWidth)
                     .Field("raycastTarget", &UIImage::raycastTarget);
}

void UIImage::DrawUI(Renderer& renderer, const ScreenRect& rect, float scale) {
    ScreenRect filled = rect;
    filled.w *= std::clamp(fillAmount, 0.0f, 1.0f);
    const Color c = drawColor();
    if (c.a > 0) renderer.FillRect(filled, c);
    if (outlineColor.a > 0)
        renderer.DrawRectOutline(rect, outlineColor, std::max(1.0f, outlineWidth * scale));
}
