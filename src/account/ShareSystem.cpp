/*
 * Gathers the player's saved progress into a JSON record, encrypts it and wraps the result as a
 * ShareDTO, from which ShareLink builds the page address. encryptDataHex reads the clock and the
 * stores, while EncryptText depends only on its arguments and the AES member.
 */
#include "account/ShareSystem.h"

#include "account/ShareGameResult.h"
#include "foundation/ApiEndPoints.h"
#include "foundation/PlatformSystem.h"
#include "persistence/ProgressSystem.h"
#include "persistence/SaveSystem.h"

#include <chrono>

ShareSystem& ShareSystem::Instance() {
    static ShareSystem instance;
    return instance;
}

ShareDTO ShareSystem::encryptDataHex(const std::string& name, const std::string& email,
                                     int32_t gameResultId) {
    // Whole seconds since the Unix epoch.
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    auto& progress = ProgressSystem::Instance();
    // Falls back to -1 when no play time is stored, which keeps that case distinct from a stored
    // 0.
    const int64_t playTime = SaveSystem::Instance().LoadData<int64_t>(SaveSystem::GAME_TIME_KEY, -1);
    const ShareGameResult result(gameResultId, progress.Score.Get(), progress.SoftCurrency.Get(),
                                 progress.HardCurrency.Get(), progress.SuperWeapon.Get(),
                                 progress.Level.Get(), email, name, PlatformSystem::GetPlatformId(), now,
                                 playTime);
    return EncryptText(result.ToJson(), aes.getIv());
}

ShareDTO ShareSystem::EncryptText(const std::string& json, const std::vector<uint8_t>& iv) const {
    // The vector used here also travels in the DTO, because the cipher text cannot be decrypted
    // without it.
    const std::vector<uint8_t> cipher = aes.Encrypt(json, iv);
    // The checksum covers the vector and the cipher text together. Bytes 01 02 followed by ff sum
    // to 258, which is 0102 in hex.
    std::vector<uint8_t> summed(iv);
    summed.insert(summed.end(), cipher.begin(), cipher.end());
    return ShareDTO(AesCryptSystem::ByteArrayToHexString(iv), AesCryptSystem::ByteArrayToHexString(cipher),
                    AesCryptSystem::DoubleByteToHexString(AesCryptSystem::CalculateChecksum(summed)));
}

std::string ShareSystem::ShareLink(const ShareDTO& dto) {
    return ShareLink(ApiEndPoints::SITE_URL, dto);
}

// With vector 0a, checksum 0102 and cipher text ff the path is /share/0a/0102ff. The site URL must
// not end in a slash, or the path starts with two.
std::string ShareSystem::ShareLink(const std::string& siteUrl, const ShareDTO& dto) {
    return siteUrl + "/share/" + dto.IV() + "/" + dto.Data();
}
