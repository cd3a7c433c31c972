#pragma once
// API requests the server tests send by hand, shaped as the game shapes them.
#include "support/ServerProcess.h"

#include <ctime>
#include <regex>
#include <string>

namespace ServerRequests {

inline constexpr const char* PASSWORD = "s3cret!";

inline JsonDictionary Identity(const std::string& email) {
    return {{"email", email}, {"password", PASSWORD}};
}

inline long Register(ServerClient& client, const std::string& name, const std::string& email) {
    return client
        .Post("/api/v1/register",
              {{"name", name}, {"email", email}, {"password", PASSWORD}, {"is_agree", "1"}})
        .status;
}

// The path of the confirmation link the server wrote to its log for the address; empty if none came.
inline std::string ConfirmationLink(ServerProcess& server, const std::string& email) {
    std::smatch link;
    const std::string line = server.WaitForLogLine("confirmation link for " + email);
    if (!std::regex_search(line, link, std::regex("(/confirm-email/[0-9a-f]{64})"))) return {};
    return link[1].str();
}

// The silent result report as the game builds it: iv and checksum+ciphertext of the result record.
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

} // namespace ServerRequests
