#pragma once
#include "platform/Color.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A stretch of label text with one style: bold or not, its own colour when a tag gave one, and its
// size as a multiple of the label's.
struct TextRun {
    std::string text;
    bool bold = false;
    std::optional<Color> color;
    float scale = 1;
    bool underline = false;
    bool operator==(const TextRun&) const = default;
};

// Splits label text with <b>...</b>, <u>...</u>, <color=#rrggbb|#rrggbbaa|name>...</color> and
// <size=NNN%>...</size> tags (nestable) into runs. Tags it does not know, and closing tags with nothing open,
// stay in the text as written.
std::vector<TextRun> ParseRichText(const std::string& text, bool bold = false);

// A named or #rrggbb / #rrggbbaa colour, as the color tag reads it.
std::optional<Color> ParseTagColor(const std::string& value);

// One piece of a laid-out line: a run's text at an offset from the line's left edge.
struct TextPiece {
    std::string text;
    bool bold = false;
    std::optional<Color> color;
    float x = 0, width = 0;
    float scale = 1;
    bool underline = false;
};

struct TextLine {
    std::vector<TextPiece> pieces;
    float width = 0;
    // The largest size on the line, as a multiple of the label's: the line is that much taller.
    float scale = 1;
};

// Lines of runs broken at spaces and newlines so that each fits `wrapWidth` (0: no wrapping).
// A word wider than the line stays whole on a line of its own.
struct RichTextLayout {
    std::vector<TextLine> lines;
    float widestWord = 0;
    float width() const;
    // The height of all lines, in lines of the label's own size.
    float heightInLines() const;
};
using TextWidthFn = std::function<float(const std::string& text, bool bold)>;
RichTextLayout LayoutRichText(const std::vector<TextRun>& runs, float wrapWidth, const TextWidthFn& measure);
