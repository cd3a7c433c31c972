#pragma once
#include "platform/Color.h"

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// How a text is set: size in pixels, colour, weight, alignment in its box and wrapping.
struct TextStyle {
    int pixelSize = 24;
    Color color{1, 1, 1, 1};
    bool bold = false;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool wrap = true;
};
