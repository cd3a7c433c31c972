#pragma once
#include <string>
#include <string_view>

// Passwords at rest: PBKDF2-HMAC-SHA256 with a random 16-byte salt, kept as
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>" so that the work factor can grow later.
class PasswordHash {
  public:
    static constexpr int DEFAULT_ITERATIONS = 600000;

    static std::string Create(std::string_view password, int iterations = DEFAULT_ITERATIONS);
    // Constant-time comparison; false for any record that is not in the form above.
    static bool Verify(std::string_view password, std::string_view record);
};
