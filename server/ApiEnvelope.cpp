/*
 * Turns a raw web request into an ApiRequest, or into the answer that refuses it. A body is
 * verified against its signature before it is parsed, while a query can be verified only after the
 * auth token was read, because the e-mail address and password take part in that check. The
 * per-install limit comes last. ApiRequest::Text then gives handlers one text form for whatever
 * type a field has.
 */
#include "ApiEnvelope.h"

#include "QueryString.h"
#include "RateLimiter.h"
#include "RequestSignature.h"
#include "server_api/JsonParser.h"

namespace {

constexpr const char* SIGNATURE_HEADER = "Bm-Signature";
// The game's bodies nest two levels; a deeper one is refused before it is read.
constexpr size_t MAX_BODY_DEPTH = 64;

// Gives the raw text after the first question mark, so "/account?ui=7" yields "ui=7", and a target
// without one yields empty text.
std::string QueryOf(const WebRequest& request) {
    const size_t mark = request.target.find('?');
    return mark == std::string::npos ? std::string() : request.target.substr(mark + 1);
}

ApiAnswer Unauthorized(std::string message) {
    return ApiAnswer::Message(401, std::move(message));
}

} // namespace

std::string ApiRequest::Text(std::string_view key) const {
    const JsonValue* value = fields.Find(key);
    if (!value || value->IsNull()) return {};
    if (value->IsDictionary()) return JsonParser::DictionaryToJson(value->GetDictionary());
    if (value->IsList()) {
        std::string text = "[";
        for (const JsonDictionary& item : value->GetList())
            text += (text.size() > 1 ? ", " : "") + JsonParser::DictionaryToJson(item);
        return text + "]";
    }
    return JsonParser::ToText(*value);
}

ApiAnswer ApiAnswer::Message(int status, std::string message) {
    ApiAnswer answer;
    answer.status = status;
    answer.body["message"] = std::move(message);
    return answer;
}

std::variant<ApiRequest, ApiAnswer> ReadEnvelope(const WebRequest& request, SignaturePolicy policy,
                                                 RateLimiter& installLimiter, int64_t nowSeconds) {
    const bool hasSignature = request.HasHeader(SIGNATURE_HEADER);
    const std::string signature = request.Header(SIGNATURE_HEADER);
    // Under CHECKED_WHEN_SENT a missing signature passes here, but one that was sent is still
    // verified below.
    if (!hasSignature && policy == SignaturePolicy::REQUIRED)
        return Unauthorized("The request is not signed");

    ApiRequest api;
    RequestSignature::QueryPairs query;
    if (request.method == "GET") {
        // The pairs are kept beside the fields because VerifyQuery needs them as they were sent,
        // with the auth_token that is removed from the fields later.
        query = ParseQueryString(QueryOf(request));
        for (const auto& [key, value] : query)
            api.fields.Set(key, value);
    } else {
        // Checked over the raw bytes, so nothing unsigned reaches the parser when a signature is
        // present.
        if (hasSignature && !RequestSignature::VerifyBody(request.body, signature))
            return Unauthorized("The request signature is wrong");
        const size_t start = request.body.find_first_not_of(" \t\r\n");
        if (start == std::string::npos || request.body[start] != '{')
            return ApiAnswer::Message(400, "The request body must be a JSON object");
        if (JsonParser::NestingDepth(request.body) > MAX_BODY_DEPTH)
            return ApiAnswer::Message(400, "The request body nests deeper than " +
                                               std::to_string(MAX_BODY_DEPTH) + " levels");
        try {
            api.fields = JsonParser::ParseJsonToDictionary(request.body);
        } catch (const std::exception&) {
            return ApiAnswer::Message(400, "The request body is not valid JSON");
        }
    }

    if (const JsonValue* token = api.fields.Find("auth_token")) {
        // Copied before the removal below, which may leave the pointer into the fields dangling.
        // Handlers thus see the credentials but not the token. A request without a token goes on
        // with no credentials, and it is up to the handler whether that is enough.
        const std::string text = token->IsString() ? token->GetString() : std::string();
        api.fields.Remove("auth_token");
        const AuthToken::Result result = AuthToken::Read(text, nowSeconds);
        if (const auto* problem = std::get_if<AuthToken::Problem>(&result)) {
            if (*problem == AuthToken::Problem::CLOCK_SKEW)
                return Unauthorized("Your device clock is off by more than 5 minutes; set the date and time "
                                    "automatically and try again");
            return Unauthorized("The auth token cannot be read; please log in again");
        }
        api.credentials = std::get<Credentials>(result);
    }

    if (request.method == "GET" && hasSignature) {
        const std::string email = api.credentials ? api.credentials->email : std::string();
        const std::string password = api.credentials ? api.credentials->password : std::string();
        if (!RequestSignature::VerifyQuery(query, email, password, signature))
            return Unauthorized("The request signature is wrong");
    }
    // Counted only once the signature held: anyone can write another player's install key into a
    // request, but only the game can sign one. Unsigned error reports count for their address alone.
    api.installKey = api.Text("ui");
    if (hasSignature && !api.installKey.empty() && !installLimiter.Allow("ui:" + api.installKey))
        return ApiAnswer::Message(429, "Too many requests, please try again in a minute");
    return api;
}
