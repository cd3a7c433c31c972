#pragma once
#include "platform/Color.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A stretch of label text with one style: bold or not, and its own colour when a tag gave one.
struct TextRun {
    std::string text;
    bool bold = false;
    std::optional<Color> color;
    bool operator==(const TextRun&) const = default;
};

// Splits label text with <b>...</b> and <color=#rrggbb|#rrggbbaa|name>...</color> tags (nestable)
// into runs. Tags it does not know, and closing tags with nothing open, stay in the text as written.
std::vector<TextRun> ParseRichText(const std::string& text, bool bold = false);

// A named or #rrggbb / #rrggbbaa colour, as the color tag reads it.
std::optional<Color> ParseTagColor(const std::string& value);

// One piece of a laid-out line: a run's text at an offset from the line's left edge.
struct TextPiece {
    std::string text;
    bool bold = false;
    std::optional<Color> color;
    float x = 0, width = 0;
};

struct TextLine {
    std::vector<TextPiece> pieces;
    float width = 0;
};

// Lines of runs broken at spaces and newlines so that each fits `wrapWidth` (0: no wrapping).
// A word wider than the line stays whole on a line of its own.
struct RichTextLayout {
    std::vector<TextLine> lines;
    float widestWord = 0;
    float width() const;
};
using TextWidthFn = std::function<float(const std::string& text, bool bold)>;
RichTextLayout LayoutRichText(const std::vector<TextRun>& runs, float wrapWidth, const TextWidthFn& measure);
