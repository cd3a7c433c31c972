#pragma once
// The silent result report as the game builds it, for tests that fill a leaderboard.
#include "persistence/AesCryptSystem.h"
#include "server_api/JsonParser.h"

#include <ctime>
#include <string>

// The iv and the checksum+ciphertext of the result record, as the game posts them.
inline JsonDictionary ResultReport(const std::string& name, const std::string& email, int score,
                                   int level = 4) {
    const std::string record =
        "{\"name\":\"" + name + "\",\"email\":\"" + email +
        "\",\"gid\":73,\"score\":" + std::to_string(score) + ",\"lv\":" + std::to_string(level) +
        ",\"sc\":10,\"hc\":1,\"sw\":2,\"sid\":8,\"pid\":2,\"ts\":" + std::to_string(time(nullptr)) +
        ",\"pt\":-1}";
    const std::string token = AesCryptSystem().Base64EncryptWithIvAndCheckSum(record);
    return {{"iv", token.substr(0, 32)}, {"data", token.substr(33)}, {"name", name}, {"resultId", 8}};
}
