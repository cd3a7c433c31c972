#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// Builds a text from two arrays added element by element, each sum one UTF-16 code unit (written here
// as UTF-8). The arrays are read through a volatile pointer so that the optimiser cannot fold the sums
// into a plain copy of the text in the binary.
template <size_t N>
std::string JoinObfuscated(const std::array<int32_t, N>& first, const std::array<int32_t, N>& second) {
    const int32_t* volatile a = first.data();
    const int32_t* volatile b = second.data();
    std::string text;
    text.reserve(N);
    for (size_t i = 0; i < N; ++i) {
        const auto unit = static_cast<uint16_t>(a[i] + b[i]);
        if (unit < 0x80) {
            text.push_back(static_cast<char>(unit));
        } else if (unit < 0x800) {
            text.push_back(static_cast<char>(0xC0 | (unit >> 6)));
            text.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
        } else {
            text.push_back(static_cast<char>(0xE0 | (unit >> 12)));
            text.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
        }
    }
    return text;
}
