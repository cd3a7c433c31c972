#pragma once
#include "platform/Math.h"

#include <string>

// Font sizing for labels that must fit their box: the largest whole size between minSize and
// maxSize at which the text, wrapped to the box's width, fits the box; minSize when none does.
// Without a renderer to measure with (batch runs) the preferred size is kept, within the bounds.
float FitFontSize(const std::string& text, Vec2 box, float preferred, float minSize, float maxSize,
                  bool bold = false);
