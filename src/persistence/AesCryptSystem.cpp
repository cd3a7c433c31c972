/*
 * Turns text into a printable token and back with AES-CBC under one key loaded at construction.
 * Encrypting draws a new vector, encrypts, sums the bytes of vector and ciphertext and joins the
 * parts as hex. Decrypting cuts the token at fixed offsets, recomputes the sum and goes on to the
 * cipher once it matches. The hex and checksum helpers are static, so other classes can use them
 * without loading the key.
 */
#include "persistence/AesCryptSystem.h"

#include "GameSecrets.h"
#include "persistence/ObfuscatedText.h"
#include "platform/Crypto.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";
// Two hex digits per byte put the full stop at index 32 and the checksum at indexes 33 to 36.
constexpr size_t TOKEN_IV_DIGITS = 2 * AesCryptSystem::IV_SIZE;
constexpr size_t TOKEN_CHECKSUM_DIGITS = 4;

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

AesCryptSystem::AesCryptSystem() {
    const std::vector<uint8_t> key = StringToByteArray(ObfuscatedFunction());
    // The size test must precede the copy, because std::copy would write a longer key past the end
    // of the 32-byte array.
    if (key.size() != privateKey.size()) throw CryptoError("the AES key must have 32 bytes");
    std::copy(key.begin(), key.end(), privateKey.begin());
}

std::string AesCryptSystem::ObfuscatedFunction() {
    return JoinObfuscated(GameSecrets::AES_KEY_FIRST, GameSecrets::AES_KEY_SECOND);
}

std::vector<uint8_t> AesCryptSystem::GenerateRandomBytes(int32_t length) {
    // Tested before the cast, which would turn -1 into an enormous size_t.
    if (length < 0) throw std::invalid_argument("a negative number of random bytes");
    return Crypto::RandomBytes(static_cast<size_t>(length));
}

std::vector<uint8_t> AesCryptSystem::Encrypt(std::string_view plainText, std::span<const uint8_t> iv) const {
    return Crypto::AesCbcEncrypt(privateKey, iv, Crypto::Bytes(plainText));
}

std::string AesCryptSystem::Decrypt(std::span<const uint8_t> cipherText, std::span<const uint8_t> iv) const {
    const std::vector<uint8_t> plain = Crypto::AesCbcDecrypt(privateKey, iv, cipherText);
    std::string text(plain.begin(), plain.end());
    if (text.starts_with(UTF8_BYTE_ORDER_MARK)) text.erase(0, UTF8_BYTE_ORDER_MARK.size());
    return text;
}

std::string AesCryptSystem::Base64EncryptWithIvAndCheckSum(std::string_view originalText) const {
    const std::vector<uint8_t> iv = getIv();
    const std::vector<uint8_t> cipherText = Encrypt(originalText, iv);
    const int64_t checksum = CalculateChecksum(iv) + CalculateChecksum(cipherText);
    return ByteArrayToHexString(iv) + "." + DoubleByteToHexString(checksum) +
           ByteArrayToHexString(cipherText);
}

std::string AesCryptSystem::DecryptIvAndCheckSumToken(std::string_view token) const {
    // The shortest text let through has 32 + 1 + 4 = 37 characters and an empty ciphertext. The
    // length test runs first so that the index after it stays in range.
    if (token.size() < TOKEN_IV_DIGITS + 1 + TOKEN_CHECKSUM_DIGITS || token[TOKEN_IV_DIGITS] != '.')
        throw CryptoError("the token is not 32 hex digits, a full stop, a checksum and a ciphertext");
    try {
        const std::vector<uint8_t> iv = StringToByteArray(token.substr(0, TOKEN_IV_DIGITS));
        const std::string_view checksum = token.substr(TOKEN_IV_DIGITS + 1, TOKEN_CHECKSUM_DIGITS);
        const std::vector<uint8_t> cipherText =
            StringToByteArray(token.substr(TOKEN_IV_DIGITS + 1 + TOKEN_CHECKSUM_DIGITS));
        // The digits are compared as text, so a lower-case checksum is refused, while the vector
        // and ciphertext may use either case.
        if (DoubleByteToHexString(CalculateChecksum(iv) + CalculateChecksum(cipherText)) != checksum)
            throw CryptoError("the token's checksum does not match");
        return Decrypt(cipherText, iv);
    } catch (const std::invalid_argument& e) {
        // Bad hex is rethrown as CryptoError, so callers meet the same exception type as for a bad
        // layout or checksum.
        throw CryptoError(std::string("the token is not hexadecimal: ") + e.what());
    }
}

std::string AesCryptSystem::ByteArrayToHexString(std::span<const uint8_t> bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const uint8_t b : bytes) {
        text.push_back(DIGITS[b >> 4]);
        text.push_back(DIGITS[b & 0x0F]);
    }
    return text;
}

std::vector<uint8_t> AesCryptSystem::StringToByteArray(std::string_view hex) {
    if (hex.size() % 2 != 0) throw std::invalid_argument("a hex text needs an even number of digits");
    std::vector<uint8_t> bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigitValue(hex[i]);
        const int low = HexDigitValue(hex[i + 1]);
        if (high < 0 || low < 0)
            throw std::invalid_argument("a hex text holds a character that is no hex digit");
        // The first digit is the high half: "7f" gives 7 << 4 | 15 = 127.
        bytes.push_back(static_cast<uint8_t>(high << 4 | low));
    }
    return bytes;
}

int64_t AesCryptSystem::CalculateChecksum(std::span<const uint8_t> data) {
    int64_t sum = 0;
    for (const uint8_t b : data)
        sum += b;
    return sum;
}

std::string AesCryptSystem::DoubleByteToHexString(int64_t checksum) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    // Keeps the low 16 bits: a sum of 70000 is 0x11170, which leaves 0x1170 and the text "1170".
    const auto low = static_cast<uint16_t>(static_cast<uint64_t>(checksum) & 0xFFFF);
    return {DIGITS[(low >> 12) & 0xF], DIGITS[(low >> 8) & 0xF], DIGITS[(low >> 4) & 0xF], DIGITS[low & 0xF]};
}
