/*
 * Turns passwords into self-describing records and checks passwords against them. Create draws a
 * fresh salt and writes the iteration count and salt next to the hash; Verify reads them back,
 * repeats the same derivation and compares. Since the count travels in the record, old records
 * still verify after the default changes.
 */
#include "PasswordHash.h"

#include "persistence/AesCryptSystem.h"
#include "platform/Crypto.h"

#include <charconv>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <stdexcept>
#include <vector>

namespace {

constexpr std::string_view PREFIX = "pbkdf2-sha256";
constexpr size_t SALT_SIZE = 16;
// Caps the work one record can demand of Verify. Counts given to Create must stay within it too,
// or Verify refuses the record.
constexpr int MAX_ITERATIONS = 10'000'000;

std::vector<uint8_t> Derive(std::string_view password, std::span<const uint8_t> salt, int iterations) {
    std::vector<uint8_t> hash(Crypto::SHA256_SIZE);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(),
                          static_cast<int>(hash.size()), hash.data()) != 1)
        throw CryptoError("PBKDF2 failed");
    return hash;
}

} // namespace

std::string PasswordHash::Create(std::string_view password, int iterations) {
    const std::vector<uint8_t> salt = Crypto::RandomBytes(SALT_SIZE);
    return std::string(PREFIX) + "$" + std::to_string(iterations) + "$" +
           AesCryptSystem::ByteArrayToHexString(salt) + "$" +
           AesCryptSystem::ByteArrayToHexString(Derive(password, salt, iterations));
}

bool PasswordHash::Verify(std::string_view password, std::string_view record) {
    const size_t first = record.find('$');
    const size_t second = record.find('$', first + 1);
    const size_t third = record.find('$', second + 1);
    // After a failed search npos + 1 wraps to 0 and the next one starts over, so third can be
    // found while second is not; hence all three are tested.
    if (first == std::string_view::npos || second == std::string_view::npos ||
        third == std::string_view::npos)
        return false;
    if (record.substr(0, first) != PREFIX) return false;
    int iterations = 0;
    const std::string_view count = record.substr(first + 1, second - first - 1);
    const auto parsed = std::from_chars(count.data(), count.data() + count.size(), iterations);
    // A count such as 600000x stops the parse at the x, so the end pointer must have reached the
    // end of the field.
    if (parsed.ec != std::errc() || parsed.ptr != count.data() + count.size() || iterations < 1 ||
        iterations > MAX_ITERATIONS)
        return false;
    try {
        const std::vector<uint8_t> salt =
            AesCryptSystem::StringToByteArray(record.substr(second + 1, third - second - 1));
        const std::vector<uint8_t> expected = AesCryptSystem::StringToByteArray(record.substr(third + 1));
        const std::vector<uint8_t> actual = Derive(password, salt, iterations);
        // Sizes are checked first because the comparison reads actual.size() bytes from both.
        return expected.size() == actual.size() &&
               CRYPTO_memcmp(expected.data(), actual.data(), actual.size()) == 0;
    } catch (const std::exception&) {
        return false;
    }
}
