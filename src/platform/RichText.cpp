/*
 * Turns label text with inline tags into styled runs, then runs into positioned lines. Parsing
 * tracks the open styles as depths and stacks, so each stretch of text takes the style in force
 * when it is appended. Layout is a separate pass that cuts runs into words, spaces and newlines
 * and places them from the left, using the caller's function to measure. Its tokens point into the
 * runs instead of copying them, so the runs must stay unchanged until layout returns.
 */
#include "platform/RichText.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace {
struct NamedColor {
    std::string_view name;
    Color color;
};
constexpr std::array<NamedColor, 11> kNamedColors{{{"red", {1, 0, 0, 1}},
                                                   {"green", {0, 1, 0, 1}},
                                                   {"blue", {0, 0, 1, 1}},
                                                   {"white", {1, 1, 1, 1}},
                                                   {"black", {0, 0, 0, 1}},
                                                   {"yellow", {1, 1, 0, 1}},
                                                   {"cyan", {0, 1, 1, 1}},
                                                   {"magenta", {1, 0, 1, 1}},
                                                   {"orange", {1, 0.5f, 0, 1}},
                                                   {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                                   {"gray", {0.5f, 0.5f, 0.5f, 1}}}};

// Gives 0 to 15 for a hex digit in either case and -1 for any other character, which ParseTagColor
// takes as a malformed colour.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Each kind of tag has its own depth or stack, so tags may overlap: if b opens before u and closes
// before it, the text after /b is underlined but not bold.
class RunBuilder {
  public:
    explicit RunBuilder(bool baseBold) : baseBold(baseBold) {}
    void Append(std::string_view s) {
        if (s.empty()) return;
        const bool bold = baseBold || boldDepth > 0;
        const std::optional<Color> color = colors.empty() ? std::nullopt : std::optional(colors.back());
        const float scale = sizes.empty() ? 1.0f : sizes.back();
        const bool underline = underlineDepth > 0;
        // A new run starts only when the style changes, so tags around no text, or unknown tags
        // put back as text, do not split a run.
        if (runs.empty() || runs.back().bold != bold || runs.back().color != color ||
            runs.back().scale != scale || runs.back().underline != underline)
            runs.push_back({"", bold, color, scale, underline});
        runs.back().text.append(s);
    }
    // Applies a tag; false when it is not one we know (or closes nothing), so it stays as text.
    bool Apply(std::string_view tag) {
        if (tag == "b") {
            ++boldDepth;
            return true;
        }
        if (tag == "/b") {
            // Going below zero would cancel a later opening tag, so a stray closing tag is refused
            // and stays visible.
            if (boldDepth == 0) return false;
            --boldDepth;
            return true;
        }
        if (tag == "u") {
            ++underlineDepth;
            return true;
        }
        if (tag == "/u") {
            if (underlineDepth == 0) return false;
            --underlineDepth;
            return true;
        }
        if (tag == "/size") {
            if (sizes.empty()) return false;
            sizes.pop_back();
            return true;
        }
        if (tag.starts_with("size=")) return ApplySize(tag.substr(5));
        if (tag == "/color") {
            if (colors.empty()) return false;
            colors.pop_back();
            return true;
        }
        constexpr std::string_view kColor = "color=";
        if (tag.substr(0, kColor.size()) != kColor) return false;
        std::string_view value = tag.substr(kColor.size());
        // Strips one pair of matching quotes. The length check keeps a lone quote character from
        // counting as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        const auto color = ParseTagColor(std::string(value));
        if (!color) return false;
        colors.push_back(*color);
        return true;
    }
    std::vector<TextRun> runs;

  private:
    // Only sizes relative to the label's ("150%") are known; the label keeps its own size otherwise.
    bool ApplySize(std::string_view value) {
        if (value.size() < 2 || value.back() != '%') return false;
        const std::string digits(value.substr(0, value.size() - 1));
        char* end = nullptr;
        const double percent = std::strtod(digits.c_str(), &end);
        // The number must use up the whole copy, so "15x%" fails. Written as !(percent > 0), the
        // test also rejects NaN, and the upper bound rejects infinity.
        if (end != digits.c_str() + digits.size() || !(percent > 0) || percent > 1000) return false;
        // A nested size replaces the outer one and does not multiply it: 50% inside 200% gives
        // 0.5, not 1.
        sizes.push_back(static_cast<float>(percent / 100));
        return true;
    }
    bool baseBold;
    int boldDepth = 0;
    int underlineDepth = 0;
    std::vector<Color> colors;
    std::vector<float> sizes;
};
} // namespace

std::optional<Color> ParseTagColor(const std::string& value) {
    if (!value.empty() && value[0] == '#') {
        // Seven or nine characters mean three or four full pairs after the '#', which keeps
        // value[i + 1] in range and c at 3 or below.
        if (value.size() != 7 && value.size() != 9) return std::nullopt;
        // Alpha stays 1 in the six-digit form. "#ff8000" has the pairs 255, 128 and 0, giving 1,
        // about 0.502 and 0.
        std::array<float, 4> channels{0, 0, 0, 1};
        for (size_t i = 1, c = 0; i < value.size(); i += 2, ++c) {
            const int hi = HexDigit(value[i]), lo = HexDigit(value[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    for (const NamedColor& named : kNamedColors)
        if (named.name == value) return named.color;
    return std::nullopt;
}

// Plain text goes to the builder as it stands, while tags change the builder's style. Every pass
// moves past at least one character, so the loop ends for any input; empty text gives no runs.
std::vector<TextRun> ParseRichText(const std::string& text, bool bold) {
    RunBuilder builder(bold);
    const std::string_view all(text);
    size_t at = 0;
    while (at < all.size()) {
        const size_t open = all.find('<', at);
        if (open == std::string_view::npos) {
            builder.Append(all.substr(at));
            break;
        }
        builder.Append(all.substr(at, open - at));
        const size_t close = all.find('>', open + 1);
        const size_t nextOpen = all.find('<', open + 1);
        // A '<' with no '>' before the next '<' is an ordinary character.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            // Only the '<' is consumed, so a real tag right behind it is still found: in "1 < 2"
            // followed by a b tag, the first '<' becomes text and the tag works.
            builder.Append(all.substr(open, 1));
            at = open + 1;
            continue;
        }
        if (!builder.Apply(all.substr(open + 1, close - open - 1)))
            builder.Append(all.substr(open, close - open + 1));
        at = close + 1;
    }
    // runs is a member of the local builder, so without std::move it would be copied.
    return std::move(builder.runs);
}

// Lines of scale 1, 1.5 and 1 give 3.5. LayoutRichText makes at least one line, so empty text
// still has height 1.
float RichTextLayout::heightInLines() const {
    float h = 0;
    for (const TextLine& line : lines)
        h += line.scale;
    return h;
}

float RichTextLayout::width() const {
    float w = 0;
    for (const TextLine& line : lines)
        w = std::max(w, line.width);
    return w;
}

namespace {
// Words and the spaces after them, or a line break, in the order they come.
struct Token {
    std::string_view text;
    const TextRun* run;
    bool lineBreak = false;
    bool space = false;
};

// Cuts each run into the longest stretches of spaces or of other characters, with one token per
// newline: "ab  c" gives "ab", two spaces and "c". A token stays within one run and so has one
// style. Only ' ' counts as a space; a tab belongs to a word.
std::vector<Token> Tokenise(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (const TextRun& run : runs) {
        const std::string_view s(run.text);
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                tokens.push_back({s.substr(i, 0), &run, true, false});
                ++i;
                continue;
            }
            const bool space = s[i] == ' ';
            size_t j = i;
            while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space)
                ++j;
            tokens.push_back({s.substr(i, j - i), &run, false, space});
            i = j;
        }
    }
    return tokens;
}

// Fills the last line of out, which starts with one empty line so that lines.back() is valid from
// the beginning. The measuring function is held by reference and must outlive the builder.
class LineBuilder {
  public:
    LineBuilder(float wrapWidth, const TextWidthFn& measure) : wrap(wrapWidth), measure(measure) {}
    void Add(const Token& t, float w) {
        TextLine& line = out.lines.back();
        if (!line.pieces.empty() && line.pieces.back().bold == t.run->bold &&
            line.pieces.back().color == t.run->color && line.pieces.back().scale == t.run->scale &&
            line.pieces.back().underline == t.run->underline) {
            // The joined text is measured anew, because its width can differ from the sum of its
            // parts, for example through kerning.
            TextPiece& p = line.pieces.back();
            p.text.append(t.text);
            p.width = Measure(p);
        } else {
            line.pieces.push_back({std::string(t.text), t.run->bold, t.run->color, line.width, w,
                                   t.run->scale, t.run->underline});
            line.scale = std::max(line.scale, t.run->scale);
        }
        line.width = line.pieces.back().x + line.pieces.back().width;
    }
    void Break() {
        TrimTrailingSpace();
        out.lines.emplace_back();
    }
    bool Fits(float w) const {
        const TextLine& line = out.lines.back();
        // An empty line takes any word, so an overlong one gets no blank line ahead of it. With a
        // wrap width of 100 and 60 used, a word of 40 stays and one of 45 moves down.
        return wrap <= 0 || line.pieces.empty() || line.width + w <= wrap;
    }
    bool LineEmpty() const { return out.lines.back().pieces.empty(); }
    // Trailing spaces may span several pieces of different styles, so this works back from the
    // end: pieces of spaces alone are removed, and the first one with other text is shortened and
    // measured again.
    void TrimTrailingSpace() {
        TextLine& line = out.lines.back();
        while (!line.pieces.empty()) {
            TextPiece& p = line.pieces.back();
            const size_t end = p.text.find_last_not_of(' ');
            if (end == std::string::npos) {
                line.pieces.pop_back();
                continue;
            }
            if (end + 1 != p.text.size()) {
                p.text.resize(end + 1);
                p.width = Measure(p);
            }
            break;
        }
        line.width = line.pieces.empty() ? 0 : line.pieces.back().x + line.pieces.back().width;
    }
    RichTextLayout out{{TextLine{}}, 0};

    // Text widths grow in step with the size, so a larger run is measured at the label's size.
    float Measure(const TextPiece& p) const { return measure(p.text, p.bold) * p.scale; }

  private:
    float wrap;
    const TextWidthFn& measure;
};
} // namespace

RichTextLayout LayoutRichText(const std::vector<TextRun>& runs, float wrapWidth, const TextWidthFn& measure) {
    LineBuilder lines(wrapWidth, measure);
    for (const Token& t : Tokenise(runs)) {
        if (t.lineBreak) {
            lines.Break();
            continue;
        }
        const float w = measure(std::string(t.text), t.run->bold) * t.run->scale;
        // Spaces skip the Fits test and may run past the wrap width; they are trimmed if the next
        // word moves down.
        if (t.space) {
            // Spaces at the start of a wrapped line are dropped, as at its end.
            if (!lines.LineEmpty()) lines.Add(t, w);
            continue;
        }
        lines.out.widestWord = std::max(lines.out.widestWord, w);
        if (!lines.Fits(w)) lines.Break();
        lines.Add(t, w);
    }
    // The last line is not ended by Break, so its trailing spaces are removed here.
    lines.TrimTrailingSpace();
    return std::move(lines.out);
}
