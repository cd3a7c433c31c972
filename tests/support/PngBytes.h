#pragma once
// PNG files made in memory for tests of code that decodes pictures sent by a server: one colour,
// stored without compression (zlib "stored" blocks), which every PNG reader must accept.
#include "persistence/Base64System.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace png_bytes {
inline uint32_t Crc(const std::string& data) {
    uint32_t c = 0xffffffffu;
    for (unsigned char b : data) {
        c ^= b;
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return c ^ 0xffffffffu;
}
inline void Be32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((v >> shift) & 0xff);
}
inline void Chunk(std::string& out, const char* type, const std::string& data) {
    Be32(out, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    Be32(out, Crc(typed));
}
} // namespace png_bytes

// A w x h PNG filled with one 0xAARRGGBB colour, as file bytes.
inline std::string PngBytes(int w, int h, uint32_t argb) {
    using namespace png_bytes;
    std::string raw;
    for (int y = 0; y < h; ++y) {
        raw += '\0'; // no filter
        for (int x = 0; x < w; ++x) {
            raw += static_cast<char>((argb >> 16) & 0xff);
            raw += static_cast<char>((argb >> 8) & 0xff);
            raw += static_cast<char>(argb & 0xff);
            raw += static_cast<char>((argb >> 24) & 0xff);
        }
    }
    std::string z = "\x78\x01";
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        z += static_cast<char>(at + n >= raw.size() ? 1 : 0);
        z += static_cast<char>(n & 0xff);
        z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 0xff);
        z += static_cast<char>((~n >> 8) & 0xff);
        z += raw.substr(at, n);
        if (raw.empty()) break;
    }
    Be32(z, (b << 16) | a);
    std::string out = "\x89PNG\r\n\x1a\n";
    std::string header;
    Be32(header, static_cast<uint32_t>(w));
    Be32(header, static_cast<uint32_t>(h));
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", "");
    return out;
}

inline std::string PngBase64(int w, int h, uint32_t argb) {
    return Base64System::Encode(PngBytes(w, h, argb));
}
