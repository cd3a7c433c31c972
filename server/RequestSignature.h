#pragma once
#include "server_api/JsonDictionary.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Checks the "Bm-Signature" header against the text the game signs.
class RequestSignature {
  public:
    using QueryPairs = std::vector<std::pair<std::string, std::string>>;

    // Constant-time comparison of two hex digests.
    static bool Matches(std::string_view expected, std::string_view received);
    // A POST or DELETE signs its body byte for byte.
    static bool VerifyBody(std::string_view body, std::string_view received);
    // A GET signs the JSON of the caller's own fields, written before the common parameters and the token
    // were added. The query loses the value types and the e-mail and password (now inside the token), so
    // every reading of the query that the game could have produced is tried: each canonical decimal
    // value as a number or as a text, the token as e-mail and password, e-mail alone or password alone.
    static bool VerifyQuery(const QueryPairs& query, std::string_view email, std::string_view password,
                            std::string_view received);

    // The number of values whose type is ambiguous that a GET may carry; more are refused.
    static constexpr size_t MAX_AMBIGUOUS_VALUES = 14;
    static const std::vector<std::string_view>& CommonParameterKeys();
};
