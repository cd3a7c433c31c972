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
    // The texts VerifyQuery hashes, in the order it tries them. First the text the game signs (up to three
    // when the token holds an empty e-mail or password: the game may have sent that field or not), with
    // whole numbers typed by field; then other places of the e-mail and other number-or-text readings,
    // until SEARCH_BUDGET_BYTES of text are written. A wrong signature costs a few hashes however large
    // the query.
    static std::vector<std::string> SignedTexts(const QueryPairs& query, std::string_view email,
                                                std::string_view password);
    static constexpr size_t SEARCH_BUDGET_BYTES = 2048;

    // The game's GET fields whose values it writes as JSON numbers; every other field is a text.
    static bool IsNumericField(std::string_view key);
    static const std::vector<std::string_view>& CommonParameterKeys();
};
