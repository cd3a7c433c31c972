#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Unguessable texts from the cryptographic random source: tokens, codes and ids.
class RandomText {
  public:
    static std::string Hex(size_t bytes);
    // Each character drawn uniformly from the alphabet (rejection sampling, no modulo bias).
    static std::string FromAlphabet(size_t length, std::string_view alphabet);
    static std::string Uuid();
};
