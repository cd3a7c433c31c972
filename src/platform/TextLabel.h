#pragma once
#include "platform/RichText.h"
#include "platform/TextStyle.h"
#include "platform/UIGraphic.h"

#include <string>
#include <vector>

// A text on a canvas. `faceColor` is the colour the glyphs are filled with; `color` tints the whole
// label (both are set together by most callers). With `richText`, <b> and <color=...> tags style
// parts of the text. With `autoSize`, the font size is the largest from `fontSizeMin` to
// `fontSizeMax` at which the wrapped text fits the rectangle (never below the minimum, even if the
// text then overflows).
class TextLabel : public UIGraphic {
  public:
    std::string text;
    float fontSize = 36;
    Color faceColor{1, 1, 1, 1};
    bool bold = false;
    bool richText = true;
    bool autoSize = false;
    float fontSizeMin = 18;
    float fontSizeMax = 72;
    TextAlign alignment = TextAlign::Center;
    TextVerticalAlign verticalAlignment = TextVerticalAlign::Middle;

    TextLabel() { raycastTarget = false; }
    void DrawUI(Renderer& renderer, const ScreenRect& rect, float scale) override;
    // The size the label is drawn at in a rectangle (screen pixels) at a canvas scale: `fontSize`,
    // or the fitted size with `autoSize`.
    float ResolveFontSize(Renderer& renderer, const ScreenRect& rect, float scale);
    // The size it was last drawn at.
    float shownFontSize() const { return shownSize; }

  private:
    const std::vector<TextRun>& Runs();
    // Whether the text at `size` fits the box, measured at that size.
    bool Fits(Renderer& renderer, const ScreenRect& rect, float scale, float size);
    // The same judged from the layout measured at the size `from`, scaled: no text is measured at
    // `size` itself (with `from` equal to `size`, it is Fits).
    bool LooksToFit(Renderer& renderer, const ScreenRect& rect, float scale, float size, float from);

    float shownSize = 0;
    // What the runs and the fitted size were worked out for, so they are not redone every frame.
    std::string parsedText;
    bool parsedBold = false, parsedRich = false, parsed = false;
    std::vector<TextRun> runs;
    struct FitKey {
        std::string text;
        float w = 0, h = 0, scale = 0, min = 0, max = 0;
        bool bold = false, rich = false;
        bool operator==(const FitKey&) const = default;
    } fitKey;
    float fitted = 0;
};
