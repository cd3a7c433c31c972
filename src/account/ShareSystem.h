#pragma once
#include "account/ShareDTO.h"
#include "persistence/AesCryptSystem.h"

#include <cstdint>
#include <string>
#include <vector>

// Turns the player's current result into the encrypted payload that the site's share page and the
// leaderboard's result report both read.
class ShareSystem {
  public:
    static ShareSystem& Instance();

    // The saved progress values with this player's name, e-mail and result id, under a fresh vector.
    ShareDTO encryptDataHex(const std::string& name, const std::string& email, int32_t gameResultId);
    // The same for a given record text and vector (tests pin both).
    ShareDTO EncryptText(const std::string& json, const std::vector<uint8_t>& iv) const;

    // The site's share page for the payload: site "/share/" IV "/" checksum and cipher text.
    static std::string ShareLink(const ShareDTO& dto);
    static std::string ShareLink(const std::string& siteUrl, const ShareDTO& dto);

  private:
    ShareSystem() = default;
    AesCryptSystem aes;
};
