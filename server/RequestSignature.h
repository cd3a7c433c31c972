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
    // were added. The query keeps their order but not their types, and the e-mail and password are inside
    // the token; both are put back the way the game writes them (see SignedTexts).
    static bool VerifyQuery(const QueryPairs& query, std::string_view email, std::string_view password,
                            std::string_view received);
    // The texts VerifyQuery hashes, in the order it tries them: one, or up to three when the token holds
    // an empty e-mail or password (the game may have sent that field or left it out). Each is as long as
    // the query, so a check costs time linear in the request.
    static std::vector<std::string> SignedTexts(const QueryPairs& query, std::string_view email,
                                                std::string_view password);

    // The game's GET fields whose values it writes as JSON numbers; every other field is a text.
    static bool IsNumericField(std::string_view key);
    static const std::vector<std::string_view>& CommonParameterKeys();
};
