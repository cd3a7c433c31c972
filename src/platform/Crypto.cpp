/*
 * Wraps OpenSSL's AES-256-CBC, SHA-256, random bytes and Base64, and turns failures into
 * CryptoError. Both AES directions share RunCipher, which checks the sizes before it touches the
 * library. No state is kept between calls. The initialisation vector is not part of the encrypted
 * output, so the caller must keep it for decryption.
 */
#include "platform/Crypto.h"

#include <limits>
#include <memory>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

std::string LastOpenSslError(const char* what) {
    // ERR_get_error takes the oldest queued error. The rest are cleared so that a later failure
    // does not report a stale one.
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return std::string(what);
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return std::string(what) + ": " + text;
}

// Lets the unique_ptr free the context on every way out of RunCipher, including a throw.
struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// OpenSSL gets only bare pointers to the key and the vector, so a shorter span would be read past
// its end.
void CheckSizes(std::span<const uint8_t> key, std::span<const uint8_t> iv) {
    if (key.size() != Crypto::AES256_KEY_SIZE) throw CryptoError("AES-256 needs a key of 32 bytes");
    if (iv.size() != Crypto::AES_BLOCK_SIZE)
        throw CryptoError("the initialisation vector must have 16 bytes (the AES block size)");
}

// OpenSSL takes lengths as int. The margin below the maximum keeps the sum of data and one padding
// block in RunCipher within int.
int CheckedLength(size_t size) {
    if (size > static_cast<size_t>(std::numeric_limits<int>::max() - 32)) throw CryptoError("data too large");
    return static_cast<int>(size);
}

std::vector<uint8_t> RunCipher(bool encrypt, std::span<const uint8_t> key, std::span<const uint8_t> iv,
                               std::span<const uint8_t> input) {
    CheckSizes(key, iv);
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context) throw CryptoError(LastOpenSslError("cannot make a cipher context"));
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                          encrypt ? 1 : 0) != 1)
        throw CryptoError(LastOpenSslError("cannot start AES-256-CBC"));
    // Padding adds up to one block. Encrypting 20 bytes reserves 36: the update writes 16, the
    // final step another 16, and the result is cut to 32.
    std::vector<uint8_t> output(input.size() + Crypto::AES_BLOCK_SIZE);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), CheckedLength(input.size())) !=
        1)
        throw CryptoError(LastOpenSslError(encrypt ? "encryption failed" : "decryption failed"));
    int finalWritten = 0;
    // When decrypting, the padding is checked only here. A wrong key can still pass by chance, so
    // success does not prove that the data is genuine.
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1)
        throw CryptoError(LastOpenSslError(encrypt ? "encryption failed" : "padding is invalid"));
    output.resize(static_cast<size_t>(written + finalWritten));
    return output;
}

constexpr std::string_view BASE64_ALPHABET =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace

std::vector<uint8_t> Crypto::AesCbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                           std::span<const uint8_t> plain) {
    return RunCipher(true, key, iv, plain);
}

std::vector<uint8_t> Crypto::AesCbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                           std::span<const uint8_t> cipher) {
    // Padding adds at least one byte even to empty input, so real ciphertext is never empty.
    if (cipher.empty() || cipher.size() % AES_BLOCK_SIZE != 0)
        throw CryptoError("the ciphertext must be a whole number of 16-byte blocks, at least one");
    return RunCipher(false, key, iv, cipher);
}

std::array<uint8_t, Crypto::SHA256_SIZE> Crypto::Sha256(std::span<const uint8_t> data) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context) throw CryptoError(LastOpenSslError("cannot make a digest context"));
    std::array<uint8_t, SHA256_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1 || length != SHA256_SIZE)
        throw CryptoError(LastOpenSslError("SHA-256 failed"));
    return digest;
}

std::vector<uint8_t> Crypto::RandomBytes(size_t count) {
    std::vector<uint8_t> bytes(count);
    // A count of zero returns an empty list without asking the random source.
    if (count > 0 && RAND_bytes(bytes.data(), CheckedLength(count)) != 1)
        throw CryptoError(LastOpenSslError("the random source failed"));
    return bytes;
}

std::string Crypto::Base64Encode(std::span<const uint8_t> data) {
    if (data.empty()) return {};
    // Every started group of 3 bytes becomes 4 characters, and EVP_EncodeBlock also writes a
    // closing zero byte. 5 bytes need 4 * 2 + 1 = 9, and the resize below drops the zero to leave
    // 8.
    std::string text(4 * ((data.size() + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data.data(),
                                        CheckedLength(data.size()));
    text.resize(static_cast<size_t>(written));
    return text;
}

std::vector<uint8_t> Crypto::Base64Decode(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() % 4 != 0) throw CryptoError("Base64 text length is not a multiple of 4");
    // At most the last two characters count as padding. In "A===" the first "=" is left for the
    // loop below, which refuses it.
    size_t padding = 0;
    if (text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    // EVP_DecodeBlock skips leading whitespace by itself, so this loop is what keeps decoding
    // strict.
    for (size_t i = 0; i < text.size() - padding; ++i) {
        if (BASE64_ALPHABET.find(text[i]) == std::string_view::npos)
            throw CryptoError("Base64 text holds a character outside the alphabet");
    }
    // Four characters hold three bytes: 8 characters with one "=" decode to 6 bytes, of which 5
    // are kept.
    std::vector<uint8_t> bytes(text.size() / 4 * 3);
    const int written = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        CheckedLength(text.size()));
    if (written < 0) throw CryptoError("Base64 text does not decode");
    // EVP_DecodeBlock keeps the zero bytes that stand for the padding.
    bytes.resize(static_cast<size_t>(written) - padding);
    return bytes;
}
