#include "platform/Canvas.h"

#include "platform/ComponentRegistry.h"

#include <cmath>
#include <string>

namespace {
const auto reg = ComponentType<Canvas>("Canvas")
                     .Field("sortingOrder", &Canvas::sortingOrder)
                     .Field("referenceResolution", &Canvas::referenceResolution)
                     .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
                     .Field("worldScale", &Canvas::worldScale)
                     .Setter<std::string>("renderMode", [](Canvas& c, const std::string& v) {
                         c.renderMode = v == "world" ? Canvas::RenderMode::World : Canvas::RenderMode::Screen;
                     });
}

float Canvas::ScaleFactor(int screenWidth, int screenHeight) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0)
        return 1.0f;
    // Blend in log space so that halving one side and doubling the other balances out.
    const float logW = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    const float logH = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * matchWidthOrHeight);
}
