#include "platform/TextLabel.h"

#include "platform/ComponentRegistry.h"

#include <cmath>

namespace {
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
                     .Setter<Color>("color",
                                    [](TextLabel& t, const Color& c) {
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

void TextLabel::DrawUI(Renderer& renderer, const ScreenRect& rect, float scale) {
    TextStyle style;
    style.pixelSize = static_cast<int>(std::lround(fontSize * scale));
    const Color c = drawColor();
    style.color = {faceColor.r * c.r, faceColor.g * c.g, faceColor.b * c.b, faceColor.a * c.a};
    style.bold = bold;
    style.align = alignment;
    style.verticalAlign = verticalAlignment;
    renderer.DrawText(text, style, rect);
}
