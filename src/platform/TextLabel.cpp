/*
 * Draws a text label, choosing its font size first and then one of two drawing paths. Both the
 * fitting and the drawing read the text through the same cached list of styled runs, which is
 * rebuilt when the text, weight or rich text setting changes. The fitted size is cached
 * separately, under a key of everything the fit depends on, so an unchanged label costs only
 * comparisons before it is drawn.
 */
#include "platform/TextLabel.h"

#include "platform/ComponentRegistry.h"
#include "platform/Renderer.h"

#include <algorithm>
#include <cmath>

namespace {
// Unknown words fall back to centre, which is also the field's default; matching is
// case-sensitive.
TextAlign AlignFrom(const std::string& v) {
    if (v == "left") return TextAlign::Left;
    if (v == "right") return TextAlign::Right;
    return TextAlign::Center;
}
TextVerticalAlign VerticalFrom(const std::string& v) {
    if (v == "top") return TextVerticalAlign::Top;
    if (v == "bottom") return TextVerticalAlign::Bottom;
    return TextVerticalAlign::Middle;
}
const auto reg = ComponentType<TextLabel>("TextLabel")
                     .Field("text", &TextLabel::text)
                     .Field("fontSize", &TextLabel::fontSize)
                     .Field("bold", &TextLabel::bold)
                     .Field("richText", &TextLabel::richText)
                     .Field("autoSize", &TextLabel::autoSize)
                     .Field("fontSizeMin", &TextLabel::fontSizeMin)
                     .Field("fontSizeMax", &TextLabel::fontSizeMax)
                     .Setter<Color>("color",
                                    [](TextLabel& t, const Color& c) {
                                        // Sets both colours, so a faceColor applied afterwards
                                        // stands, while one applied earlier is overwritten.
                                        t.color = c;
                                        t.faceColor = c;
                                    })
                     .Field("faceColor", &TextLabel::faceColor)
                     .Setter<std::string>(
                         "alignment", [](TextLabel& t, const std::string& v) { t.alignment = AlignFrom(v); })
                     .Setter<std::string>("verticalAlignment", [](TextLabel& t, const std::string& v) {
                         t.verticalAlignment = VerticalFrom(v);
                     });
} // namespace

const std::vector<TextRun>& TextLabel::Runs() {
    // The parsed flag covers the first call: an empty label with rich text off would otherwise
    // match the initial cache values and return no run at all.
    if (!parsed || parsedText != text || parsedBold != bold || parsedRich != richText) {
        runs = richText ? ParseRichText(text, bold) : std::vector<TextRun>{{text, bold, std::nullopt}};
        parsedText = text;
        parsedBold = bold;
        parsedRich = richText;
        parsed = true;
    }
    return runs;
}

bool TextLabel::Fits(Renderer& renderer, const ScreenRect& rect, float scale, float size) {
    return LooksToFit(renderer, rect, scale, size, size);
}

bool TextLabel::LooksToFit(Renderer& renderer, const ScreenRect& rect, float scale, float size, float from) {
    // Rounded just as in DrawUI, so a size is judged at the pixel size it will be drawn at. For
    // size 30 judged from 60 at scale 1.5, px is 45, fromPx is 90 and the ratio 0.5: a word
    // measured at 200 pixels counts as 100.
    const int px = static_cast<int>(std::lround(size * scale));
    const int fromPx = static_cast<int>(std::lround(from * scale));
    // Measured at the size itself the ratio is exactly 1.
    const float ratio =
        fromPx == px || fromPx <= 0 ? 1.0f : static_cast<float>(px) / static_cast<float>(fromPx);
    const RichTextLayout layout =
        LayoutRichText(Runs(), rect.w, [&](const std::string& piece, bool pieceBold) {
            return renderer.TextWidth(piece, fromPx, pieceBold) * ratio;
        });
    const float height = renderer.LineHeight(fromPx, bold) * ratio * layout.heightInLines();
    // The width test is needed besides the height: a single word wider than the box fails even
    // when the lines are few enough.
    return height <= rect.h && layout.widestWord <= rect.w;
}

float TextLabel::ResolveFontSize(Renderer& renderer, const ScreenRect& rect, float scale) {
    if (!autoSize) return fontSize;
    // Sorting the two limits lets a label with its minimum and maximum swapped still be fitted.
    const float low = std::min(fontSizeMin, fontSizeMax), high = std::max(fontSizeMin, fontSizeMax);
    // Anything new that affects the layout must join this key, or a stale size is returned. The
    // rectangle's position is left out, so a label that only moves is not fitted again.
    FitKey key{text, rect.w, rect.h, scale, low, high, bold, richText};
    if (key == fitKey) return fitted;
    // Whole sizes only; the largest that fits (fitting shrinks as sizes grow). Each size measured
    // opens the face at that size and shapes every word: the halving is done on the layout at the
    // largest size scaled (outlines are unhinted, so widths grow in proportion), and only the sizes
    // around its answer are measured.
    const int bottom = static_cast<int>(std::ceil(low)), top = static_cast<int>(std::floor(high));
    // Stays the answer when nothing fits, and also when no whole size lies between the limits, as
    // with 18.2 to 18.7, where bottom is 19 and top is 18.
    float best = low;
    if (Fits(renderer, rect, scale, high)) {
        best = high;
    } else if (bottom <= top) {
        // Halving keeps the largest size that looked to fit in guess. From 18 to 72 the first try
        // is 45; if it looks to fit, the search goes on in 46 to 72, otherwise in 18 to 44.
        int lo = bottom, hi = top, guess = bottom;
        while (lo <= hi) {
            const int mid = lo + (hi - lo) / 2;
            if (LooksToFit(renderer, rect, scale, static_cast<float>(mid), high)) {
                guess = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        // The guess rests on scaled widths and may be slightly off, so real measurements decide:
        // upwards to the last size that fits, or downwards to the first that does.
        int size = guess;
        if (Fits(renderer, rect, scale, static_cast<float>(size))) {
            while (size < top && Fits(renderer, rect, scale, static_cast<float>(size + 1)))
                ++size;
            best = static_cast<float>(size);
        } else {
            while (--size >= bottom)
                if (Fits(renderer, rect, scale, static_cast<float>(size))) {
                    best = static_cast<float>(size);
                    break;
                }
        }
    }
    fitKey = std::move(key);
    fitted = std::max(best, low);
    return fitted;
}

void TextLabel::DrawUI(Renderer& renderer, const ScreenRect& rect, float scale) {
    shownSize = ResolveFontSize(renderer, rect, scale);
    TextStyle style;
    style.pixelSize = static_cast<int>(std::lround(shownSize * scale));
    const Color c = drawColor();
    style.color = {faceColor.r * c.r, faceColor.g * c.g, faceColor.b * c.b, faceColor.a * c.a};
    style.bold = bold;
    style.align = alignment;
    style.verticalAlign = verticalAlignment;
    const std::vector<TextRun>& styled = Runs();
    // Plain text keeps the one-texture path; styled or fitted text is laid out piece by piece.
    if (!autoSize && styled.size() <= 1 &&
        (styled.empty() ||
         (!styled[0].color && styled[0].bold == bold && styled[0].scale == 1 && !styled[0].underline))) {
        renderer.DrawText(styled.empty() ? std::string() : styled[0].text, style, rect);
        return;
    }
    // Tinting works on a copy, because styled refers to the cached runs and changing those would
    // tint them again on every frame.
    std::vector<TextRun> tinted = styled;
    for (TextRun& run : tinted)
        if (run.color)
            run.color = Color{run.color->r * c.r, run.color->g * c.g, run.color->b * c.b, run.color->a};
    renderer.DrawRichText(tinted, style, rect);
}
