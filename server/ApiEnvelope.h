#pragma once
#include "AuthToken.h"
#include "HttpMessage.h"
#include "server_api/JsonDictionary.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

class RateLimiter;

// One API request after its envelope was checked: the fields (without the token) and the identity.
struct ApiRequest {
    JsonDictionary fields;
    std::optional<Credentials> credentials;
    std::string installKey;

    // The field's text form ("" when absent or null): texts as they are, numbers in decimal.
    std::string Text(std::string_view key) const;
};

struct ApiAnswer {
    int status = 200;
    nlohmann::ordered_json body = nlohmann::ordered_json::object();

    static ApiAnswer Message(int status, std::string message);
};

// The error reports of the game are sent without a signature; every other request must carry one.
enum class SignaturePolicy { REQUIRED, CHECKED_WHEN_SENT };

// Checks the signature, reads the fields from the body (POST, DELETE) or the query (GET), applies the
// per-install rate limit and reads the auth token. Gives the answer to send when any check fails.
std::variant<ApiRequest, ApiAnswer> ReadEnvelope(const WebRequest& request, SignaturePolicy policy,
                                                 RateLimiter& installLimiter, int64_t nowSeconds);
