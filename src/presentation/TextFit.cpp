/*
 * Finds a font size by measuring the text at whole sizes and halving the range between the bounds.
 */
#include "presentation/TextFit.h"

#include "platform/Renderer.h"

#include <algorithm>
#include <cmath>

namespace {
bool Fits(Renderer& renderer, const std::string& text, Vec2 box, int size, bool bold) {
    const Vec2 measured = renderer.MeasureText(text, size, bold, box.x);
    return measured.x <= box.x && measured.y <= box.y;
}
} // namespace

float FitFontSize(const std::string& text, Vec2 box, float preferred, float minSize, float maxSize,
                  bool bold) {
    Renderer* renderer = Renderer::Current();
    if (!renderer) return std::clamp(preferred, minSize, maxSize);
    int low = static_cast<int>(std::ceil(minSize));
    int high = static_cast<int>(std::floor(maxSize));
    // Past this test low is known to fit, and the loop keeps that true.
    if (high <= low || !Fits(*renderer, text, box, low, bold)) return minSize;
    // Wrapped text grows with the size, so the largest size that fits is found by bisection.
    while (low < high) {
        // Rounding up is needed to finish: with low 10 and high 11, rounding down would test 10
        // again without end.
        const int mid = low + (high - low + 1) / 2;
        if (Fits(*renderer, text, box, mid, bold))
            low = mid;
        else
            high = mid - 1;
    }
    return static_cast<float>(low);
}
