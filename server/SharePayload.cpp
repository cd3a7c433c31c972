/*
 * Converts between a ShareResult and the encrypted pair of texts that carries it. Both directions
 * use a JSON record with short keys inside an AesCryptSystem token of the form "iv.data". Read
 * joins the two halves, decrypts and parses; Write builds the record, encrypts and splits at the
 * dot. A key changed in one of them must change in the other.
 */
#include "SharePayload.h"

#include "persistence/AesCryptSystem.h"

#include <exception>
#include <nlohmann/json.hpp>

namespace {

// Two hex digits for each byte of the initialization vector.
constexpr size_t IV_DIGITS = 2 * AesCryptSystem::IV_SIZE;

} // namespace

std::optional<ShareResult> SharePayload::Read(std::string_view iv, std::string_view data) {
    if (iv.size() != IV_DIGITS) return std::nullopt;
    try {
        const std::string token = std::string(iv) + "." + std::string(data);
        // Decryption, parsing and the field reads below report trouble by throwing, and the catch
        // turns that into an empty result. A missing key throws in at(), and a text where a number
        // belongs throws in get().
        const auto record = nlohmann::json::parse(AesCryptSystem().DecryptIvAndCheckSumToken(token));
        ShareResult result;
        result.name = record.at("name").get<std::string>();
        result.email = record.at("email").get<std::string>();
        result.gameId = record.at("gid").get<int64_t>();
        result.score = record.at("score").get<int64_t>();
        result.level = record.at("lv").get<int64_t>();
        result.softCurrency = record.at("sc").get<int64_t>();
        result.hardCurrency = record.at("hc").get<int64_t>();
        result.superWeapon = record.at("sw").get<int64_t>();
        result.resultId = record.at("sid").get<int64_t>();
        result.platformId = record.at("pid").get<int64_t>();
        result.madeAt = record.at("ts").get<int64_t>();
        // The one optional field: a record without it still reads and gets -1, the same default as
        // in ShareResult.
        result.playTime = record.value("pt", int64_t{-1});
        return result;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Nothing is caught here, so a failure, such as a name that is not valid UTF-8 when the record is
// dumped, reaches the caller as an exception.
std::pair<std::string, std::string> SharePayload::Write(const ShareResult& result) {
    nlohmann::ordered_json record;
    record["name"] = result.name;
    record["email"] = result.email;
    record["gid"] = result.gameId;
    record["score"] = result.score;
    record["lv"] = result.level;
    record["sc"] = result.softCurrency;
    record["hc"] = result.hardCurrency;
    record["sw"] = result.superWeapon;
    record["sid"] = result.resultId;
    record["pid"] = result.platformId;
    record["ts"] = result.madeAt;
    record["pt"] = result.playTime;
    const std::string token = AesCryptSystem().Base64EncryptWithIvAndCheckSum(record.dump());
    const size_t dot = token.find('.');
    return {token.substr(0, dot), token.substr(dot + 1)};
}
