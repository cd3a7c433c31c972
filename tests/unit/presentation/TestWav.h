/*
 * Assembles a 44-byte RIFF header and zeroed samples in memory, so audio tests need no recorded
 * files.
 */
#pragma once
#include <cstdint>
#include <string>

// A silent 16-bit PCM WAV of the given length, as the bytes of a file.
inline std::string SilentWav(double seconds, uint32_t rate = 8000, uint16_t channels = 1) {
    const uint16_t blockAlign = static_cast<uint16_t>(channels * 2);
    // The cast drops a partial frame before scaling to bytes: 0.5 s at 8000 Hz mono is 4000
    // frames, 8000 bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(seconds * rate) * blockAlign;
    std::string b;
    auto u32 = [&b](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&b](uint16_t v) {
        b.push_back(static_cast<char>(v & 0xFF));
        b.push_back(static_cast<char>(v >> 8));
    };
    b += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
    u32(36 + dataBytes);
    b += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    u32(rate * blockAlign);
    u16(blockAlign);
    u16(16);
    b += "data";
    u32(dataBytes);
    b.append(dataBytes, '\0');
    return b;
}
