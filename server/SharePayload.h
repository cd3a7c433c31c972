#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A game result as the game encrypts it for the share link and the silent result report.
struct ShareResult {
    std::string name;
    std::string email;
    int64_t gameId = 0;
    int64_t score = 0;
    int64_t level = 0;
    int64_t softCurrency = 0;
    int64_t hardCurrency = 0;
    int64_t superWeapon = 0;
    int64_t resultId = 0;
    int64_t platformId = 0;
    int64_t madeAt = 0;
    int64_t playTime = -1;
};

class SharePayload {
  public:
    // iv: 32 hex digits; data: 4 checksum digits followed by the ciphertext in hex. Empty when the
    // checksum, the cipher or the record inside is wrong.
    static std::optional<ShareResult> Read(std::string_view iv, std::string_view data);
    // The reverse, for tests and sample data.
    static std::pair<std::string, std::string> Write(const ShareResult& result);
};
