/*
 * Draws a rectangle or a sprite, cut off at fillAmount from the left, and then an optional outline
 * around the whole rectangle. A sprite that can't be found falls back to the plain coloured
 * rectangle.
 */
#include "platform/UIImage.h"

#include "platform/ComponentRegistry.h"
#include "platform/Renderer.h"

#include <algorithm>

namespace {
const auto reg = ComponentType<UIImage>("UIImage")
                     .Field("color", &UIImage::color)
                     .Field("fillAmount", &UIImage::fillAmount)
                     .Field("sprite", &UIImage::sprite)
                     .Field("preserveAspect", &UIImage::preserveAspect)
                     .Field("outlineColor", &UIImage::outlineColor)
                     .Field("outlineWidth", &UIImage::outlineWidth)
                     .Field("raycastTarget", &UIImage::raycastTarget);
}

void UIImage::DrawUI(Renderer& renderer, const ScreenRect& rect, float scale) {
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    const Color c = drawColor();
    if (const Sprite* image = sprite.empty() ? nullptr : renderer.sprites().Get(sprite)) {
        ScreenRect box = rect;
        if (preserveAspect && image->nativeWidth > 0 && image->nativeHeight > 0) {
            // The smaller ratio makes the whole sprite fit: a 200x100 sprite in a 100x100 box gets
            // k = 0.5 and is drawn 100x50, 25 pixels down.
            const float k = std::min(rect.w / image->nativeWidth, rect.h / image->nativeHeight);
            box = {rect.x + (rect.w - image->nativeWidth * k) / 2,
                   rect.y + (rect.h - image->nativeHeight * k) / 2, image->nativeWidth * k,
                   image->nativeHeight * k};
        }
        SpriteDraw how;
        how.destination = {box.x, box.y, box.w * fill, box.h};
        // The source is cut by the same share as the destination, so a half-full bar shows the
        // left half instead of a squeezed whole.
        how.source = {0, 0, fill, 1};
        how.tint = c;
        if (fill > 0) renderer.DrawSprite(*image, how);
    } else {
        ScreenRect filled = rect;
        filled.w *= fill;
        // An empty bar draws nothing: a zero-wide fill would still come out as a column of pixels.
        if (c.a > 0 && fill > 0) renderer.FillRect(filled, c);
    }
    if (outlineColor.a > 0)
        renderer.DrawRectOutline(rect, outlineColor, std::max(1.0f, outlineWidth * scale));
}
