#pragma once
#include <string>
#include <string_view>

// Text to and from standard Base64 of its UTF-8 bytes.
class Base64System {
  public:
    static std::string Encode(std::string_view originalText);
    // Throws CryptoError (platform/Crypto.h) on text that is not strict Base64.
    static std::string Decode(std::string_view base64Encoded);
};
