#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// AES-256-CBC with PKCS#7 padding under the game's key, which is shared with the API server: the saved
// password, the request auth token and the share payload. Failures (bad vector, wrong padding) are
// thrown as CryptoError (platform/Crypto.h).
class AesCryptSystem {
  public:
    static constexpr size_t IV_SIZE = 16;

    AesCryptSystem();

    std::vector<uint8_t> getIv() const { return GenerateRandomBytes(IV_SIZE); }
    static std::vector<uint8_t> GenerateRandomBytes(int32_t length);

    std::vector<uint8_t> Encrypt(std::string_view plainText, std::span<const uint8_t> iv) const;
    // The plaintext as UTF-8 text; a leading byte-order mark is dropped.
    std::string Decrypt(std::span<const uint8_t> cipherText, std::span<const uint8_t> iv) const;

    // Token: hex(iv) "." CHECKSUM hex(ciphertext); 32 lower-case digits, a full stop, four upper-case
    // checksum digits of iv + ciphertext, then two lower-case digits per ciphertext byte.
    std::string Base64EncryptWithIvAndCheckSum(std::string_view originalText) const;
    // The reverse, for the server side: throws CryptoError on a malformed token or a wrong checksum.
    std::string DecryptIvAndCheckSumToken(std::string_view token) const;

    static std::string ByteArrayToHexString(std::span<const uint8_t> bytes);
    // One byte per pair of hex digits (either case); throws std::invalid_argument on an odd length or
    // a character that is not a hex digit.
    static std::vector<uint8_t> StringToByteArray(std::string_view hex);
    static int64_t CalculateChecksum(std::span<const uint8_t> data);
    // The checksum modulo 65536 as four upper-case hex digits.
    static std::string DoubleByteToHexString(int64_t checksum);

  private:
    // The key's 64 hex digits, assembled from the two build-time arrays.
    static std::string ObfuscatedFunction();

    std::array<uint8_t, 32> privateKey{};
};
