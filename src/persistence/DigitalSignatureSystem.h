#pragma once
#include <string>
#include <string_view>

// The request signature shared with the API server: SHA-256 of the text followed by the secret.
class DigitalSignatureSystem {
  public:
    // 64 lower-case hex digits.
    static std::string CreateSignature(std::string_view data);

  private:
    // The 54-character secret, assembled from the two build-time arrays.
    static std::string ObfuscatedFunction();
};
