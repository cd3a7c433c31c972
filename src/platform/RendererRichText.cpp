/*
 * Measures and draws styled text in mixed sizes and weights. DrawRichText gets its lines and
 * pieces from LayoutText, which measures through TextWidth, then walks the lines downwards and
 * draws each piece from its cached text. Fonts and widths are kept in `device`, which must exist
 * before anything is measured or drawn. A font that cannot be opened gives measurements of 0.
 */
#include "platform/RendererInternal.h"

#include <algorithm>
#include <cmath>
#include <string>

float Renderer::TextWidth(const std::string& text, int pixelSize, bool bold) {
    if (text.empty()) return 0;
    // Measuring shapes the text anew each time; a wrapped label measures each of its words every
    // frame it is laid out, so widths are kept (the same few words come back all the time).
    std::string& key = device->widthKey;
    BuildTextKey(key, text, pixelSize, bold, 0);
    auto& widths = device->textWidths;
    if (auto it = widths.find(key); it != widths.end()) return it->second;
    TTF_Font* font = device->Font(pixelSize, bold);
    int w = 0, h = 0;
    // A failed measurement is not stored, so the next call tries again.
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    // The whole cache is dropped at 8192 entries; widths are returned by value, so no caller holds
    // on to an entry.
    if (widths.size() >= 8192) widths.clear();
    widths.emplace(key, static_cast<float>(w));
    return static_cast<float>(w);
}

int Renderer::Scaled(int pixelSize, float scale) {
    // Rounds to the nearest pixel, halves upwards, and never below 1 when scaling: 15 at 1.5 is
    // 22.5, giving 23.
    return scale == 1 ? pixelSize : std::max(1, static_cast<int>(std::lround(pixelSize * scale)));
}

float Renderer::Ascent(int pixelSize, bool bold) {
    TTF_Font* font = device->Font(pixelSize, bold);
    return font ? static_cast<float>(TTF_FontAscent(font)) : 0;
}

float Renderer::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = device->Font(pixelSize, bold);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : 0;
}

RichTextLayout Renderer::LayoutText(const std::vector<TextRun>& runs, int pixelSize, float wrapWidth) {
    // The callback is given no scale, so text is measured at the base `pixelSize`.
    return LayoutRichText(runs, wrapWidth, [this, pixelSize](const std::string& text, bool bold) {
        return TextWidth(text, pixelSize, bold);
    });
}

void Renderer::DrawRichText(const std::vector<TextRun>& runs, const TextStyle& style, const ScreenRect& box) {
    if (runs.empty() || style.color.a <= 0) return;
    const RichTextLayout layout = LayoutText(runs, style.pixelSize, style.wrap && box.w > 1 ? box.w : 0);
    const float lineHeight = LineHeight(style.pixelSize, style.bold);
    const float total = lineHeight * layout.heightInLines();
    float y = box.y;
    // Text taller than the box gets a negative offset and starts above it: 60 in a box of 40 moves
    // up by 10 here, by 20 at the bottom.
    if (style.verticalAlign == TextVerticalAlign::Middle) y += (box.h - total) / 2;
    if (style.verticalAlign == TextVerticalAlign::Bottom) y += box.h - total;
    for (const TextLine& line : layout.lines) {
        float x = box.x;
        if (style.align == TextAlign::Center) x += (box.w - line.width) / 2;
        if (style.align == TextAlign::Right) x += box.w - line.width;
        // Pieces of other sizes share the line's baseline, under the tallest one's ascent.
        const float baseline = y + Ascent(Scaled(style.pixelSize, line.scale), style.bold);
        for (const TextPiece& piece : line.pieces) {
            const int size = Scaled(style.pixelSize, piece.scale);
            CachedText* t = TextTexture(piece.text, size, piece.bold, 0);
            // Skips the underline too; later pieces keep their places, as each has its own x from
            // the layout.
            if (!t) continue;
            const Color c = piece.color ? Color{piece.color->r, piece.color->g, piece.color->b,
                                                piece.color->a * style.color.a}
                                        : style.color;
            const SDL_FRect dst{std::round(x + piece.x), std::round(baseline - Ascent(size, piece.bold)),
                                static_cast<float>(t->w), static_cast<float>(t->h)};
            DrawCachedText(*t, dst.x, dst.y, c);
            if (piece.underline) {
                // Just under the baseline, as thick as the font's strokes roughly are.
                const float thickness = std::max(1.0f, std::round(size / 14.0f));
                FillRect({dst.x, std::round(baseline + thickness), std::round(piece.width), thickness}, c);
            }
        }
        y += lineHeight * line.scale;
    }
}
