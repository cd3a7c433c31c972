/*
 * Reads JSON text into dictionaries and lists, and writes dictionaries back as JSON. Reading first
 * finds where a value ends, then converts that slice, recursing for nested objects and arrays; one
 * ParseContext per text remembers the ends already found and whether the depth limit was hit. The
 * reader is lenient: it looks for quoted keys followed by a colon and a value, and passes over
 * what does not fit. Writing appends to a single string through functions that call each other for
 * nested values. Both directions share the text form of scalars given by ToText.
 */
#include "server_api/JsonParser.h"

#include "foundation/DebugSystem.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>

namespace {

constexpr size_t NPOS = std::string_view::npos;
// Server answers nest a few levels; a deeper text is hostile or broken and must not exhaust the stack.
constexpr int MAX_DEPTH = 100;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// One reading of a whole text. The reader asks where a string or a bracket ends many times: for every
// key it tries and again on every level of nesting. Each answer is a function of the start position in
// the whole text alone, and a scan passes the starts of many others on its way, so the answers are
// written down as they are found: a hostile text (thousands of unclosed brackets) costs time linear in
// its size instead of a scan to its end for every bracket.
class ParseContext {
  public:
    // Only a view is kept, so the text must outlive the context.
    explicit ParseContext(std::string_view whole) : whole(whole) {}

    // Set when a value is dropped for its depth; read once after parsing, so one text gives at
    // most one warning.
    bool isTruncated = false;

    // Index after the closing quote of the string that starts at pos, or NPOS when it is not closed.
    // A backslash escapes the character after it, so an escaped quote does not end the string.
    size_t ScanString(std::string_view text, size_t pos) {
        return Within(text, pos, StringEnd(Offset(text) + pos));
    }

    // Index after the bracket that closes the one at pos, or NPOS. Brackets inside strings do not count.
    size_t ScanBalanced(std::string_view text, size_t pos) {
        return Within(text, pos, BracketEnd(Offset(text) + pos));
    }

  private:
    // Zero can mark an answer not yet found because a real end lies at least one past its start.
    // NPOS is a found answer too: it never closes.
    static constexpr size_t UNKNOWN = 0;

    // Works by pointer difference, so text must be a slice of whole and never a copy.
    size_t Offset(std::string_view text) const { return static_cast<size_t>(text.data() - whole.data()); }
    // An end found in the whole text, as an index of the part being read: one past the part is no end.
    size_t Within(std::string_view text, size_t pos, size_t wholeEnd) const {
        const size_t offset = Offset(text);
        // NPOS is tested first because it is no position. Example: a slice at offset 10 with 5
        // characters accepts a whole end of 15, returned as 5, but turns 16 into NPOS.
        return wholeEnd == NPOS || wholeEnd > offset + text.size() ? NPOS : wholeEnd - offset;
    }
    size_t& End(size_t at) {
        // Allocated on the first question, so a text without strings or brackets costs nothing.
        // The size is not changed afterwards, which keeps the returned references valid.
        if (ends.empty()) ends.assign(whole.size() + 1, UNKNOWN);
        return ends[at];
    }

    // Scans from the opening quote to the first unescaped one and records the end for the start
    // and for the escaped quotes passed. In "a\"b" the quotes stand at 0, 3 and 5, and both 0 and
    // 3 get the end 6.
    size_t StringEnd(size_t start) {
        if (End(start) != UNKNOWN) return End(start);
        // A quote this scan skips as escaped starts a string that ends where this one does.
        std::vector<size_t> escapedQuotes;
        size_t result = NPOS;
        for (size_t i = start + 1; i < whole.size(); ++i) {
            if (whole[i] == '\\') {
                if (i + 1 < whole.size() && whole[i + 1] == '"') {
                    // From here on a scan starting at the escaped quote would read the same
                    // characters, so its known end is this string's end as well.
                    if (End(i + 1) != UNKNOWN) {
                        result = End(i + 1);
                        break;
                    }
                    escapedQuotes.push_back(i + 1);
                }
                // Steps over the escaped character; with the loop's own increment, a pair of
                // backslashes is consumed together and cannot escape a following quote.
                ++i;
            } else if (whole[i] == '"') {
                result = i + 1;
                break;
            }
        }
        for (const size_t quote : escapedQuotes)
            End(quote) = result;
        return End(start) = result;
    }

    // Counts only brackets of the same kind as the one at start; the other kind is passed over
    // like ordinary characters. For {"a":{}} the inner brace at 5 gets the end 7 and the outer one
    // at 0 gets 8.
    size_t BracketEnd(size_t start) {
        if (End(start) != UNKNOWN) return End(start);
        const char open = whole[start];
        const char close = open == '{' ? '}' : ']';
        // The brackets still open; a scan from any of them would follow this one from there on.
        std::vector<size_t> unclosed;
        unclosed.push_back(start);
        size_t i = start + 1;
        while (i < whole.size()) {
            const char c = whole[i];
            if (c == '"') {
                // Jumps over the string so that brackets in it are not counted. If the string
                // never closes, no bracket around it can close either.
                i = StringEnd(i);
                if (i == NPOS) break;
            } else if (c == open) {
                const size_t known = End(i);
                if (known == NPOS) break; // it never closes, so neither does any bracket around it
                if (known != UNKNOWN) {
                    // An inner bracket that was scanned before is skipped whole, without reading
                    // its contents again.
                    i = known;
                } else {
                    unclosed.push_back(i);
                    ++i;
                }
            } else if (c == close) {
                // A closing bracket belongs to the innermost open one. Each pair is recorded here,
                // so later questions about nested values need no new scan.
                End(unclosed.back()) = i + 1;
                unclosed.pop_back();
                if (unclosed.empty()) return End(start);
                ++i;
            } else {
                ++i;
            }
        }
        // The text ended, or something in it never closes, so the brackets still open are marked
        // as never closing.
        for (const size_t bracket : unclosed)
            End(bracket) = NPOS;
        return NPOS;
    }

    std::string_view whole;
    std::vector<size_t> ends;
};

// -?digits(.digits)?([eE][+-]?digits)?; NPOS when no digit follows the optional sign.
size_t ScanNumber(std::string_view text, size_t pos) {
    size_t i = pos;
    if (i < text.size() && text[i] == '-') ++i;
    const size_t digits = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    if (i == digits) return NPOS;
    if (i + 1 < text.size() && text[i] == '.' && IsDigit(text[i + 1])) {
        i += 2;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // A second cursor tries the exponent, and i moves only if it has a digit.
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

// Chooses the scan by the first character and returns the index after the value, or NPOS if no
// value starts there. Nothing is converted yet.
size_t ScanValue(std::string_view text, size_t pos, ParseContext& context) {
    if (pos >= text.size()) return NPOS;
    const char c = text[pos];
    if (c == '{' || c == '[') return context.ScanBalanced(text, pos);
    if (c == '"') return context.ScanString(text, pos);
    if (c == '-' || IsDigit(c)) return ScanNumber(text, pos);
    for (const std::string_view word : {"true", "false", "null"}) {
        if (text.substr(pos, word.size()) == word) return pos + word.size();
    }
    return NPOS;
}

// Writes one to four bytes by the size of the code point: the first byte tells the length, the
// others carry six bits each. For example 0xE9 becomes C3 A9 and 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// The code unit of \uXXXX at pos (pointing at the backslash), or -1.
int32_t ReadUnicodeEscape(std::string_view text, size_t pos) {
    if (pos + 6 > text.size() || text[pos] != '\\' || text[pos + 1] != 'u') return -1;
    uint32_t unit = 0;
    const auto result = std::from_chars(text.data() + pos + 2, text.data() + pos + 6, unit, 16);
    // All four characters must be hex digits: from_chars stops early at the G of 12G4, and the
    // pointer check rejects it.
    if (result.ec != std::errc() || result.ptr != text.data() + pos + 6) return -1;
    return static_cast<int32_t>(unit);
}

// Takes the text between the quotes, without them. The output starts with room for the input's
// length, as escapes mostly shrink.
std::string DecodeString(std::string_view inner) {
    constexpr uint32_t REPLACEMENT_CHARACTER = 0xFFFD;
    std::string out;
    out.reserve(inner.size());
    for (size_t i = 0; i < inner.size(); ++i) {
        // Copy the run up to the next backslash in one go.
        const size_t slash = inner.find('\\', i);
        if (slash == NPOS) {
            out.append(inner.substr(i));
            break;
        }
        out.append(inner.substr(i, slash - i));
        i = slash;
        const char c = inner[i];
        // A lone backslash at the very end has nothing to escape and is kept.
        if (i + 1 >= inner.size()) {
            out.push_back(c);
            continue;
        }
        const char next = inner[i + 1];
        char simple = 0;
        switch (next) {
        case '"':
            simple = '"';
            break;
        case '\\':
            simple = '\\';
            break;
        case '/':
            simple = '/';
            break;
        case 'b':
            simple = '\b';
            break;
        case 'f':
            simple = '\f';
            break;
        case 'n':
            simple = '\n';
            break;
        case 'r':
            simple = '\r';
            break;
        case 't':
            simple = '\t';
            break;
        default:
            break;
        }
        if (simple != 0) {
            out.push_back(simple);
            ++i;
            continue;
        }
        const int32_t unit = next == 'u' ? ReadUnicodeEscape(inner, i) : -1;
        if (unit < 0) {
            // Not an escape this reader knows: kept as it stands.
            out.push_back(c);
            // Only the backslash was copied; the character after it goes out with the next run, so
            // \q stays \q.
            continue;
        }
        // Moves to the last hex digit; the loop's increment then leaves the escape, and i + 1 is
        // where a second half would start.
        i += 5;
        // Characters above 0xFFFF come as two escapes, a high half and a low half. D83D and DE00
        // give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            const int32_t low = ReadUnicodeEscape(inner, i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((static_cast<uint32_t>(unit) - 0xD800) << 10) +
                                    (static_cast<uint32_t>(low) - 0xDC00));
                i += 6;
            } else {
                // Only the first escape is consumed here, so whatever follows the unpaired half is
                // still decoded on its own.
                AppendUtf8(out, REPLACEMENT_CHARACTER);
            }
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            AppendUtf8(out, REPLACEMENT_CHARACTER);
        } else {
            AppendUtf8(out, static_cast<uint32_t>(unit));
        }
    }
    return out;
}

std::optional<double> ParseDouble(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The whole text must be a number. This check also works for out-of-range values, since
    // from_chars then still points past the digits it matched.
    if (result.ptr != end || text.empty()) return std::nullopt;
    if (result.ec == std::errc()) return value;
    if (result.ec == std::errc::result_out_of_range) {
        // Too large gives an infinity and too small a zero, as strtod decides.
        return std::strtod(std::string(text).c_str(), nullptr);
    }
    return std::nullopt;
}

template <class T>
std::string ShortestText(T value) {
    // to_chars gives the shortest digits that read back as the same value, so 0.1f becomes 0.1 and
    // not a longer expansion. It writes no terminator, hence the length from result.ptr.
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// Declared ahead because ConvertValue calls both and they lead back to it.
JsonDictionary ParseDictionary(std::string_view json, int depth, ParseContext& context);
JsonList ParseList(std::string_view json, int depth, ParseContext& context);

// Turns a slice already delimited by ScanValue into a value. depth is that of the container
// holding it, so a nested object or array inside a container at depth 100 is replaced by an empty
// one, which bounds the recursion.
JsonValue ConvertValue(std::string_view value, int depth, ParseContext& context) {
    if (value.size() >= 2 && value.front() == '{' && value.back() == '}') {
        if (depth >= MAX_DEPTH) {
            context.isTruncated = true;
            return JsonDictionary();
        }
        return ParseDictionary(value, depth + 1, context);
    }
    if (value.size() >= 2 && value.front() == '[' && value.back() == ']') {
        if (depth >= MAX_DEPTH) {
            context.isTruncated = true;
            return JsonList();
        }
        return ParseList(value, depth + 1, context);
    }
    return JsonParser::ParseValue(value);
}

// Walks from quote to quote. In {"a": 12} the key starts at 1 and ends at 4, the colon is at 4,
// and the value runs from 6 to 8. Commas are not checked. A repeated key keeps its first place and
// takes the last value.
JsonDictionary ParseDictionary(std::string_view json, int depth, ParseContext& context) {
    JsonDictionary dictionary;
    size_t pos = json.find('"');
    while (pos != NPOS) {
        const size_t keyEnd = context.ScanString(json, pos);
        if (keyEnd == NPOS) break;
        size_t cursor = keyEnd;
        while (cursor < json.size() && IsSpace(json[cursor]))
            ++cursor;
        size_t valueEnd = NPOS;
        size_t valueStart = NPOS;
        // The length counts both quotes, so more than 2 means the key is not empty.
        if (keyEnd - pos > 2 && cursor < json.size() && json[cursor] == ':') {
            valueStart = cursor + 1;
            while (valueStart < json.size() && IsSpace(json[valueStart]))
                ++valueStart;
            valueEnd = ScanValue(json, valueStart, context);
        }
        if (valueEnd == NPOS) {
            // No key and value here: try again from the next quote, which may be the closing quote
            // of the string just rejected.
            pos = json.find('"', pos + 1);
            continue;
        }
        dictionary.Set(DecodeString(json.substr(pos + 1, keyEnd - pos - 2)),
                       ConvertValue(json.substr(valueStart, valueEnd - valueStart), depth, context));
        // Continuing after the value keeps keys inside a nested object from being read as keys of
        // this one.
        pos = json.find('"', valueEnd);
    }
    return dictionary;
}

// Collects only objects, because JsonList holds dictionaries: [1, {"a": 2}, "x"] gives one
// element, and [1, 2] gives an empty list. Objects inside an inner array are added to this same
// list.
JsonList ParseList(std::string_view json, int depth, ParseContext& context) {
    JsonList list;
    for (size_t pos = 0; pos < json.size(); ++pos) {
        if (json[pos] == '"') {
            // Texts between the elements are skipped whole, braces inside them included.
            const size_t end = context.ScanString(json, pos);
            // One less than the end, because the loop's increment adds it back.
            if (end != NPOS) pos = end - 1;
            continue;
        }
        if (json[pos] != '{') continue;
        const size_t end = context.ScanBalanced(json, pos);
        if (end == NPOS) continue;
        // Elements are read directly, not through ConvertValue, so they count as one level deeper
        // than the list but are not checked against the limit themselves; the values inside them
        // are.
        list.push_back(ParseDictionary(json.substr(pos, end - pos), depth + 1, context));
        pos = end - 1;
    }
    return list;
}

void ReportTruncation(const ParseContext& context) {
    if (context.isTruncated)
        DebugSystem::Instance().Warning("JSON text nested deeper than " + std::to_string(MAX_DEPTH) +
                                        " levels; the deeper values are read as empty");
}

// Declared ahead because dictionaries and lists write their values through it, and it calls them
// in turn.
void AppendValue(std::string& out, const JsonValue& value);

void AppendDictionary(std::string& out, const JsonDictionary& dictionary) {
    out += '{';
    for (const auto& [key, value] : dictionary) {
        out += '"';
        out += key;
        out += "\": ";
        AppendValue(out, value);
        out += ", ";
    }
    // Drops the last ", ". An empty dictionary has none, and cutting there would remove the
    // opening brace.
    if (!dictionary.empty()) out.resize(out.size() - 2);
    out += '}';
}

void AppendText(std::string& out, std::string_view text) {
    out += '"';
    // CleanString has already turned control characters into spaces, so no escapes for line breaks
    // or tabs are needed. The text a"b\c is written as "a b\\c", so a quote does not survive a
    // round trip.
    for (const char c : JsonParser::CleanString(text)) {
        // A quote would end the text early; a doubled backslash keeps the body valid JSON.
        if (c == '"')
            out += ' ';
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    out += '"';
}

void AppendList(std::string& out, const JsonList& list) {
    out += '[';
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += ", ";
        AppendDictionary(out, list[i]);
    }
    out += ']';
}

// Integers are the only scalars written bare. Booleans, floating values and null fall to the last
// branch and are quoted: true becomes "True", 1.5 becomes "1.5" and null becomes "". Reading them
// back therefore gives texts.
void AppendValue(std::string& out, const JsonValue& value) {
    if (const auto* dictionary = value.GetIf<JsonDictionary>()) {
        AppendDictionary(out, *dictionary);
    } else if (value.IsInteger()) {
        out += JsonParser::ToText(value);
    } else if (const auto* text = value.GetIf<std::string>()) {
        AppendText(out, *text);
    } else if (const auto* list = value.GetIf<JsonList>()) {
        AppendList(out, *list);
    } else {
        out += '"';
        out += JsonParser::ToText(value);
        out += '"';
    }
}

} // namespace

// The outermost object is at depth 0. Keys and values are copied out, so the result does not
// depend on the text afterwards. A text with no readable pair gives an empty dictionary.
JsonDictionary JsonParser::ParseJsonToDictionary(std::string_view json) {
    ParseContext context(json);
    JsonDictionary dictionary = ParseDictionary(json, 0, context);
    ReportTruncation(context);
    return dictionary;
}

// Counts both kinds of brackets together without matching them, and skips strings. {"a":[{"b":1}]}
// gives 3. It does not recurse, so MAX_DEPTH does not apply; an unclosed string ends the count.
size_t JsonParser::NestingDepth(std::string_view json) {
    ParseContext context(json);
    size_t depth = 0;
    size_t deepest = 0;
    for (size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '"') {
            const size_t end = context.ScanString(json, i);
            if (end == NPOS) break;
            i = end - 1;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

JsonList JsonParser::ParseJsonArray(std::string_view jsonArray) {
    ParseContext context(jsonArray);
    JsonList list = ParseList(jsonArray, 0, context);
    ReportTruncation(context);
    return list;
}

// Tries the kinds from strict to wide: quoted text, words, 32-bit integer, then double. So 7 is an
// integer, while 7.0 and 2147483648, which is one too large for int32_t, become doubles. Anything
// else throws.
JsonValue JsonParser::ParseValue(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return DecodeString(value.substr(1, value.size() - 2));
    if (value == "true") return true;
    if (value == "false") return false;
    if (value == "null") return nullptr;
    int32_t integer = 0;
    const char* end = value.data() + value.size();
    const auto result = std::from_chars(value.data(), end, integer);
    if (!value.empty() && result.ec == std::errc() && result.ptr == end) return integer;
    if (const std::optional<double> number = ParseDouble(value)) return *number;
    throw std::invalid_argument("Unknown value type");
}

// Looks at top-level keys only. A missing key and a null value are raised as exceptions so that
// they share the handler below, which logs them and returns UNKNOWN_ERROR_TEXT; callers see no
// std::exception from the lookup.
std::string JsonParser::getTextByKeyFromJson(std::string_view json, std::string_view key) {
    try {
        const JsonDictionary dictionary = ParseJsonToDictionary(json);
        const JsonValue* value = dictionary.Find(key);
        if (value == nullptr)
            throw std::out_of_range("The given key '" + std::string(key) +
                                    "' was not present in the dictionary.");
        if (value->IsNull())
            throw std::invalid_argument("The value of the key '" + std::string(key) + "' is null.");
        return ToText(*value);
    } catch (const std::exception& e) {
        DebugSystem::Instance().Log(std::string("[error] getTextByKeyFromJson : ") + e.what());
        return UNKNOWN_ERROR_TEXT;
    }
}

std::string JsonParser::DictionaryToJson(const JsonDictionary& dictionary) {
    std::string out;
    // A rough size guess to save reallocations; longer output still grows the string.
    out.reserve(64 + dictionary.size() * 24);
    AppendDictionary(out, dictionary);
    return out;
}

// Each run of control characters becomes one space, so "a\r\n\tb" turns into "a b". Ordinary
// spaces are copied and do not join a run.
std::string JsonParser::CleanString(std::string_view input) {
    std::string out;
    out.reserve(input.size());
    bool inControlRun = false;
    for (const char c : input) {
        // Without the cast, bytes of multi-byte UTF-8 characters would be negative where char is
        // signed and would count as control characters.
        if (static_cast<unsigned char>(c) < 0x20) {
            if (!inControlRun) out += ' ';
            inControlRun = true;
        } else {
            inControlRun = false;
            out += c;
        }
    }
    return out;
}

// A text is returned as it is, without quotes or cleaning, unlike texts nested in a dictionary or
// list, which go through AppendText. Null gives an empty text, and numbers take their shortest
// form.
std::string JsonParser::ToText(const JsonValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>)
                return "";
            else if constexpr (std::is_same_v<T, bool>)
                return v ? "True" : "False";
            else if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, JsonDictionary>)
                return DictionaryToJson(v);
            else if constexpr (std::is_same_v<T, JsonList>) {
                std::string out;
                AppendList(out, v);
                return out;
            } else
                return ShortestText(v);
        },
        value.storage);
}
