/*
 * Works out how large a canvas unit is on screen and which rectangle a child lays out in.
 * ChildArea uses ScaleFactor to bring the safe area from pixels into canvas units, so both must be
 * given the same screen size.
 */
#include "platform/Canvas.h"

#include "platform/ComponentRegistry.h"
#include "platform/Display.h"

#include <cmath>
#include <string>

namespace {
const auto reg = ComponentType<Canvas>("Canvas")
                     .Field("sortingOrder", &Canvas::sortingOrder)
                     .Field("referenceResolution", &Canvas::referenceResolution)
                     .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
                     .Field("worldScale", &Canvas::worldScale)
                     .Field("safeArea", &Canvas::safeArea)
                     .Setter<std::string>("renderMode", [](Canvas& c, const std::string& v) {
                         // Any text other than "world" selects Screen, with no error.
                         c.renderMode = v == "world" ? Canvas::RenderMode::World : Canvas::RenderMode::Screen;
                     });
}

float Canvas::ScaleFactor(int screenWidth, int screenHeight) const {
    // Sizes of zero or less have no usable logarithm, so the scale falls back to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0)
        return 1.0f;
    // Blend in log space so that halving one side and doubling the other balances out.
    const float logW = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    const float logH = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    // For a 1920x1080 reference on a 3840x1080 screen, logW is 1 and logH is 0: match 0 gives 2,
    // match 1 gives 1, and 0.5 gives about 1.41.
    return std::exp2(logW + (logH - logW) * matchWidthOrHeight);
}

RectTransform::Rect Canvas::ChildArea(const RectTransform* child, const RectTransform::Rect& whole,
                                      int screenWidth, int screenHeight) const {
    if (!safeArea || worldSpace() || !child) return whole;
    // All four sides must reach the edges; a child stretched along one axis only still keeps to
    // the safe area.
    const bool backdrop = child->anchorMin.x <= 0 && child->anchorMin.y <= 0 && child->anchorMax.x >= 1 &&
                          child->anchorMax.y >= 1;
    if (backdrop) return whole;
    const float scale = ScaleFactor(screenWidth, screenHeight);
    // The bottom margin is what remains under the safe area: height 1080 with safe.y 50 and safe.h
    // 1000 leaves 30 pixels, divided by the scale.
    const ScreenRect safe = Display::SafeArea(screenWidth, screenHeight);
    // Screen pixels are y down from the top; canvas units are y up from the bottom.
    return {whole.x + safe.x / scale, whole.y + (static_cast<float>(screenHeight) - safe.y - safe.h) / scale,
            safe.w / scale, safe.h / scale};
}
