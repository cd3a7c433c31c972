#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

// The "auth_token" of a request: the game's e/p/ts record, encrypted under the shared key.
struct Credentials {
    std::string email;
    std::string password;
};

class AuthToken {
  public:
    // Tokens made further than this from the server's clock are refused: a captured token can be
    // replayed only within this window, and a device whose clock is off learns why it is refused.
    static constexpr int64_t MAX_CLOCK_SKEW_SECONDS = 300;
    // The last second of the year 9999: a later ts is not a time the game's clock writes.
    static constexpr int64_t LATEST_TOKEN_SECONDS = 253'402'300'799;

    enum class Problem { MALFORMED, CLOCK_SKEW };
    using Result = std::variant<Credentials, Problem>;

    static Result Read(std::string_view token, int64_t nowSeconds);
};
