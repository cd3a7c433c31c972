#include "PlayerName.h"

#include <cstdint>
#include <utility>

namespace {

// The code point of the UTF-8 sequence at pos and its length; a broken sequence reads as its first byte.
std::pair<uint32_t, size_t> NextCodePoint(std::string_view text, size_t pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length == 1 || pos + length > text.size()) return {lead, 1};
    uint32_t code = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return {lead, 1};
        code = (code << 6) | (byte(pos + i) & 0x3F);
    }
    return {code, length};
}

bool IsHidingOrMoving(uint32_t code) {
    const bool isControl = code < 0x20 || (code >= 0x7F && code <= 0x9F);
    // Embeddings, overrides and isolates, and the marks that flip the order of neutral characters.
    const bool isDirection = (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) ||
                             code == 0x200E || code == 0x200F || code == 0x061C;
    return isControl || isDirection;
}

} // namespace

bool PlayerName::IsShowable(std::string_view name) {
    for (size_t pos = 0; pos < name.size();) {
        const auto [code, length] = NextCodePoint(name, pos);
        if (IsHidingOrMoving(code)) return false;
        pos += length;
    }
    return true;
}
