/*
 * Passes text through the platform's Base64 routines as raw bytes, so decoded text may contain
 * zero bytes.
 */
#include "persistence/Base64System.h"

#include "platform/Crypto.h"

std::string Base64System::Encode(std::string_view originalText) {
    return Crypto::Base64Encode(Crypto::Bytes(originalText));
}

std::string Base64System::Decode(std::string_view base64Encoded) {
    const std::vector<uint8_t> bytes = Crypto::Base64Decode(base64Encoded);
    return {bytes.begin(), bytes.end()};
}
