#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The engine's door to the cryptographic library: vetted primitives only, no policy.
// Every operation throws CryptoError when the library refuses (bad sizes, wrong padding, bad Base64).
class CryptoError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Crypto {
  public:
    static constexpr size_t AES_BLOCK_SIZE = 16;
    static constexpr size_t AES256_KEY_SIZE = 32;
    static constexpr size_t SHA256_SIZE = 32;

    // AES-256 in CBC mode with PKCS#7 padding; the key has 32 bytes and the vector 16.
    static std::vector<uint8_t> AesCbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                              std::span<const uint8_t> plain);
    static std::vector<uint8_t> AesCbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                              std::span<const uint8_t> cipher);

    static std::array<uint8_t, SHA256_SIZE> Sha256(std::span<const uint8_t> data);

    // Bytes from the operating system's cryptographic random source.
    static std::vector<uint8_t> RandomBytes(size_t count);

    // Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks). Decoding is strict: the
    // length must be a multiple of four and only the alphabet and final padding may appear.
    static std::string Base64Encode(std::span<const uint8_t> data);
    static std::vector<uint8_t> Base64Decode(std::string_view text);

    static std::span<const uint8_t> Bytes(std::string_view text) {
        return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
    }
};
