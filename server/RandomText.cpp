/*
 * Turns random bytes into hex strings, texts of a given length over an alphabet, and version 4
 * UUIDs.
 */
#include "RandomText.h"

#include "persistence/AesCryptSystem.h"
#include "platform/Crypto.h"

std::string RandomText::Hex(size_t bytes) {
    return AesCryptSystem::ByteArrayToHexString(Crypto::RandomBytes(bytes));
}

std::string RandomText::FromAlphabet(size_t length, std::string_view alphabet) {
    // For 62 characters 256 % 62 is 8, so the limit is 248 and bytes 248 to 255 are skipped. The
    // alphabet must hold 1 to 256 characters; above that the limit is 0 and no byte passes.
    const size_t limit = 256 - 256 % alphabet.size();
    std::string text;
    while (text.size() < length) {
        for (const uint8_t byte : Crypto::RandomBytes(length * 2)) {
            if (byte >= limit) continue;
            text.push_back(alphabet[byte % alphabet.size()]);
            if (text.size() == length) break;
        }
    }
    return text;
}

std::string RandomText::Uuid() {
    std::vector<uint8_t> bytes = Crypto::RandomBytes(16);
    // The UUID format fixes these bits: the high half of byte 6 is the version, 4, and byte 8
    // starts with the variant bits 10.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    const std::string hex = AesCryptSystem::ByteArrayToHexString(bytes);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) +
           "-" + hex.substr(20);
}
