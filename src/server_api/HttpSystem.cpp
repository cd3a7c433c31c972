/*
 * Carries the game's requests to its server. A request first passes a shared rate limit, then gets
 * the common fields, has its email and password replaced by a token, and is sent. GET, POST and
 * DELETE are routines that add a signature, poll the transfer once per frame, call back and may
 * cache the answer. SendPostRequest is the detached way without signature or cache, and error
 * reports use it. The counters, base address and timeout are static, so all callers share them.
 */
#include "server_api/HttpSystem.h"

#include "foundation/ApiEndPoints.h"
#include "foundation/DebugSystem.h"
#include "foundation/GameConfigSystem.h"
#include "foundation/PlatformSystem.h"
#include "foundation/RandomGeneratorSystem.h"
#include "foundation/StoresEnum.h"
#include "persistence/AesCryptSystem.h"
#include "persistence/DigitalSignatureSystem.h"
#include "persistence/SaveSystem.h"
#include "platform/Application.h"
#include "platform/NetworkReachability.h"
#include "platform/Time.h"
#include "server_api/JsonParser.h"

#include <chrono>
#include <utility>

namespace {

// Whole seconds since the start of 1970, with the fraction dropped.
std::string UnixTimeText() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

// A string is returned as it is, without JSON quotes, so that it can go straight into a query or
// the credentials.
std::string TextOf(const JsonValue& value) {
    return value.IsString() ? value.GetString() : JsonParser::ToText(value);
}

} // namespace

// ---- rate limit -------------------------------------------------------------------------------

void HttpSystem::IncrementRequestCountAndBlock() {
    // The call that reaches the limit is itself refused. If the limit were 3, the third counted
    // call within an interval would set the block before BeforeRequest tests it.
    ++countRequests;
    if (countRequests >= MaxRequestsPerInterval) blocked = true;
}

void HttpSystem::ResetCountRequests() {
    const double now = Time::time();
    // There is no timer: the interval is checked when a request comes in. Refused calls raise the
    // count but do not move lastResetTime, so repeated attempts cannot prolong the block.
    if (now - lastResetTime >= timeForResetCountRequests) {
        countRequests = 0;
        blocked = false;
        lastResetTime = now;
    }
}

bool HttpSystem::BeforeRequest() {
    // Counting comes before the reset, so the call that opens a new interval is counted, then
    // cleared with the rest, and passes with the count at 0.
    IncrementRequestCountAndBlock();
    ResetCountRequests();
    DebugSystem::Instance().Log("Request count: " + std::to_string(countRequests) +
                                ", isBlocked: " + (blocked ? "True" : "False"));
    if (blocked) {
        // Must stay a warning: an error would be reported through SendPostRequest, which comes
        // back to this same gate.
        DebugSystem::Instance().Warning("request locked, too many requests per minute, try again later.");
        return false;
    }
    return true;
}

void HttpSystem::ResetRateLimit() {
    countRequests = 0;
    blocked = false;
    // The new interval starts now, so a full interval has to pass before the next reset by time.
    lastResetTime = Time::time();
}

// Returns the shared state to its defaults and sets the error poster again, replacing whichever
// one was in place.
void HttpSystem::Reset() {
    baseUrl = ApiEndPoints::API_SITE_URL;
    requestTimeoutSeconds = REQUEST_TIMEOUT;
    ResetRateLimit();
    InstallErrorReporter();
}

// ---- envelope ---------------------------------------------------------------------------------

std::string HttpSystem::InstallKey() {
    auto& save = SaveSystem::Instance();
    std::string key = save.LoadData<std::string>(SaveSystem::UI_KEY, "");
    // The key is made on first use and saved, so later calls and later runs load the same one.
    // Once the saved value is gone, the next call makes a new key.
    if (key.empty()) {
        key = RandomGeneratorSystem::RandomString(10, INSTALL_KEY_CHARS);
        save.SaveData<std::string>(SaveSystem::UI_KEY, key);
    }
    return key;
}

void HttpSystem::AddCommonParams(JsonDictionary& parameters) {
    // A field the caller has set wins over the common one. The value comes from a function that
    // runs only when the field is missing, so a caller's own "ui", for example, keeps InstallKey
    // from creating and saving a key.
    auto add = [&](const char* key, auto make) {
        if (!parameters.Contains(key)) parameters.Set(key, make());
    };
    add("game_id", [] { return JsonValue(GameConfigSystem::GAME_ID); });
    add("rp_id", [] { return JsonValue(PlatformSystem::GetRealPlatformId()); });
    add("platform_id", [] { return JsonValue(PlatformSystem::GetPlatformId()); });
    add("app_ver", [] { return JsonValue(PlatformSystem::GetAppVer()); });
    add("game_store", [] { return JsonValue(StoresEnum::GetStoreName()); });
    add("ir", [] {
        const std::string installer = Application::installerName();
        return JsonValue(installer.empty() ? std::string("un") : installer);
    });
    add("ut", [] { return JsonValue(UnixTimeText()); });
    add("ui", [] { return JsonValue(InstallKey()); });
}

void HttpSystem::ReplaceWithToken(JsonDictionary& dicData) {
    const JsonValue* email = dicData.Find("email");
    const JsonValue* password = dicData.Find("password");
    // One of the two is enough to make a token; the missing one goes in as empty text. With
    // neither, the map stays as it was.
    if (!email && !password) return;
    JsonDictionary credentials;
    credentials.Set("e", email ? TextOf(*email) : std::string());
    credentials.Set("p", password ? TextOf(*password) : std::string());
    credentials.Set("ts", UnixTimeText());
    // Made before anything is removed, so a failure never leaves a half-changed map behind.
    const std::string token =
        AesCryptSystem().Base64EncryptWithIvAndCheckSum(JsonParser::DictionaryToJson(credentials));
    // The texts were copied into credentials above, so the entries can go now. With a password
    // present its entry becomes "auth_token" and the email is removed; with an email alone, the
    // email's entry is replaced.
    if (password) {
        dicData.Remove("email");
        dicData.ReplaceEntry("password", "auth_token", token);
    } else {
        dicData.ReplaceEntry("email", "auth_token", token);
    }
}

std::string HttpSystem::FormEncode(const std::string& text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The bytes are taken as unsigned so that c >> 4 stays within 0 to 15; a negative char would
    // index outside HEX. "a b&c" becomes "a+b%26c", and the two UTF-8 bytes C3 A9 become "%C3%A9".
    for (const unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

std::string HttpSystem::BuildUrlWithParams(const std::string& url, const JsonDictionary& parameters) {
    std::string query;
    for (const auto& [key, value] : parameters) {
        if (value.IsNull()) DebugSystem::Instance().Warning("GET field " + key + " is null; sent empty");
        if (!query.empty()) query += '&';
        query += FormEncode(key) + "=" + FormEncode(TextOf(value));
    }
    // The address must not contain a query yet, since "?" is added whenever there are parameters.
    // The texts a = "1" and b = "x y" give "?a=1&b=x+y".
    return query.empty() ? url : url + "?" + query;
}

HttpRequest HttpSystem::MakeRequest(HttpRequest::Method method, const std::string& url, std::string body,
                                    const std::string& signature) {
    HttpRequest request;
    request.method = method;
    request.url = url;
    request.body = std::move(body);
    request.headers = {
        {"Content-Type", "application/json"}, {"Accept", "application/json"}, {SIGNATURE_HEADER, signature}};
    // Read when the request is built, so a changed timeout affects later requests and not those
    // already running.
    request.timeoutSeconds = requestTimeoutSeconds;
    return request;
}

// ---- requests ---------------------------------------------------------------------------------

Routine HttpSystem::GetRequest(std::string urlEndPoint, Callback callback) {
    return GetRequest(JsonDictionary{}, std::move(urlEndPoint), std::move(callback));
}

// The parameters are taken by value because the routine goes on over many frames, when references
// to the caller's objects could be dead.
Routine HttpSystem::GetRequest(JsonDictionary parameters, std::string urlEndPoint, Callback callback) {
    // A refused request ends here without calling back, so a caller must not count on the callback
    // to finish its own work.
    if (!BeforeRequest()) co_return;
    // The server checks the caller's own fields, before the envelope is added.
    const std::string signature =
        DigitalSignatureSystem::CreateSignature(JsonParser::DictionaryToJson(parameters));
    AddCommonParams(parameters);
    ReplaceWithToken(parameters);
    // Logged after ReplaceWithToken, so the log shows the token in place of the "email" and
    // "password" fields.
    DebugSystem::Instance().Log("Client GET requested " + urlEndPoint + " " +
                                JsonParser::DictionaryToJson(parameters));
    const std::string url = BuildUrlWithParams(baseUrl + urlEndPoint, parameters);
    HttpHandle transfer =
        HttpClient::Instance().Start(MakeRequest(HttpRequest::Method::Get, url, "", signature));
    // Gives control back each frame until the transfer ends, so the game keeps running meanwhile.
    while (!transfer.IsDone())
        co_await NextFrame{};
    const HttpResponse response = transfer.response();
    // Called for failed transfers as well; the callback has to look at responseCode itself.
    if (callback) callback(response);
    // Runs after the callback, so a callback that reads GetCache still finds the previously saved
    // answer.
    StoreCache(parameters, response);
}

Routine HttpSystem::SendWithBody(HttpRequest::Method method, const char* logName, JsonDictionary parameters,
                                 std::string urlEndPoint, Callback callback) {
    if (!BeforeRequest()) co_return;
    AddCommonParams(parameters);
    ReplaceWithToken(parameters);
    // This one text is both signed and sent. Serializing again after a change to the parameters
    // would leave the signature and the body out of step.
    std::string body = JsonParser::DictionaryToJson(parameters);
    const bool isPost = method == HttpRequest::Method::Post;
    DebugSystem::Instance().Log(std::string("Client ") + logName + " requested " +
                                (isPost ? urlEndPoint + " " : "") + body);
    // Has to be made before the body is moved into the request below. Unlike in GetRequest, it
    // covers the common fields and the token too.
    const std::string signature = DigitalSignatureSystem::CreateSignature(body);
    HttpHandle transfer =
        HttpClient::Instance().Start(MakeRequest(method, baseUrl + urlEndPoint, std::move(body), signature));
    while (!transfer.IsDone())
        co_await NextFrame{};
    const HttpResponse response = transfer.response();
    DebugSystem::Instance().Log("Server response " + std::to_string(response.responseCode) + ": " +
                                response.text + ", on " + urlEndPoint);
    if (callback) callback(response);
    // The cache key is looked up in the parameters as sent, so a caller asks for caching by adding
    // KEY_CACHED_DATA_PARAM to its own fields.
    StoreCache(parameters, response);
}

Routine HttpSystem::PostRequest(JsonDictionary parameters, std::string urlEndPoint, Callback callback) {
    return SendWithBody(HttpRequest::Method::Post, "POST", std::move(parameters), std::move(urlEndPoint),
                        std::move(callback));
}

Routine HttpSystem::DeleteRequest(JsonDictionary parameters, std::string urlEndPoint, Callback callback) {
    return SendWithBody(HttpRequest::Method::Delete, "DELETE", std::move(parameters), std::move(urlEndPoint),
                        std::move(callback));
}

void HttpSystem::SendPostRequest(const std::string& url, JsonDictionary parameters, TextCallback onSuccess,
                                 TextCallback onError) {
    // When the limit refuses the request, neither onSuccess nor onError is called.
    if (!BeforeRequest()) return;
    HttpRequest request;
    try {
        AddCommonParams(parameters);
        ReplaceWithToken(parameters);
        request.body = JsonParser::DictionaryToJson(parameters);
    } catch (const std::exception& e) {
        // A warning, not an error: error reports travel this way and must not feed themselves.
        DebugSystem::Instance().Warning(std::string("SendPostRequest not sent: ") + e.what());
        return;
    }
    request.method = HttpRequest::Method::Post;
    request.url = baseUrl + url;
    request.headers = {{"Content-Type", "application/json"}};
    // Bounded like the timed requests, so a silent server cannot hold a transfer for the whole run.
    request.timeoutSeconds = requestTimeoutSeconds;
    // The callbacks move into the handler, which outlives this function; the caller need not keep
    // anything or run a routine.
    HttpClient::Instance().StartDetached(
        request, [onSuccess = std::move(onSuccess), onError = std::move(onError)](const HttpResponse& r) {
            // Codes from 1 to 399 count as success, redirects included. A code of 0 or below means
            // no HTTP status came back.
            if (r.responseCode > 0 && r.responseCode < 400) {
                if (onSuccess) onSuccess(r.text);
            } else if (onError) {
                // A 404 with the body "no" is passed on as "HTTP status 404, no"; without a
                // status, the transfer's own error text takes the first place.
                const std::string why =
                    r.responseCode > 0 ? "HTTP status " + std::to_string(r.responseCode) : r.error;
                onError(why + ", " + r.text);
            }
        });
}

// ---- cache ------------------------------------------------------------------------------------

void HttpSystem::StoreCache(const JsonDictionary& parameters, const HttpResponse& webRequest) {
    try {
        const JsonValue* key = parameters.Find(KEY_CACHED_DATA_PARAM);
        // Caching happens only for a non-empty text key and a 200 answer, so a failed request
        // leaves the last good copy in place.
        if (!key || !key->IsString() || key->GetString().empty() || webRequest.responseCode != 200) return;
        SaveSystem::Instance().SaveData<std::string>(key->GetString(), webRequest.text);
    } catch (const std::exception& e) {
        // Caught here because the answer has already been handed over; a failed save costs the
        // cached copy and not the request.
        DebugSystem::Instance().Error(std::string("getCache Error: ") + e.what());
    }
}

std::string HttpSystem::GetCache(const std::string& cacheKey) {
    if (cacheKey.empty()) return "";
    try {
        // An empty result can mean nothing saved, an empty answer saved or, through the catch
        // below, a failed load; the caller cannot tell these apart.
        return SaveSystem::Instance().LoadData<std::string>(cacheKey, "");
    } catch (const std::exception& e) {
        DebugSystem::Instance().Error(std::string("getCache Error: ") + e.what());
        return "";
    }
}

const char* HttpSystem::MethodName(METHOD method) {
    switch (method) {
    case METHOD::GET:
        return "GET";
    case METHOD::POST:
        return "POST";
    case METHOD::DELETE:
        return "DELETE";
    case METHOD::PUT:
        return "PUT";
    }
    // Reached only by a value outside the enum.
    return "GET";
}

std::string HttpSystem::MakeKeyCache(METHOD method, const std::string& urlEndPoint,
                                     const JsonDictionary& parameters) {
    try {
        // The key depends on the parameters exactly as passed in. Make it before the common fields
        // are added, since "ut" changes every second and would change the key's input with it.
        return DigitalSignatureSystem::CreateSignature(MethodName(method) + urlEndPoint +
                                                       JsonParser::DictionaryToJson(parameters));
    } catch (const std::exception& e) {
        DebugSystem::Instance().Error(std::string("getKeyCache Error: ") + e.what());
        // An empty key switches caching off further on: StoreCache saves nothing under it and
        // GetCache returns empty text.
        return "";
    }
}

// ---- connectivity -----------------------------------------------------------------------------

int32_t HttpSystem::CheckInternetConnection() {
    switch (NetworkReachability::Current()) {
    case NetworkReachability::Kind::NotReachable:
        DebugSystem::Instance().Log("No internet connection.");
        return NO_INTERNET_CONNECTION;
    case NetworkReachability::Kind::ViaMobileData:
        DebugSystem::Instance().Log("Connected via mobile network.");
        return INTERNET_CONNECTION_MOBILE;
    case NetworkReachability::Kind::ViaLocalNetwork:
        DebugSystem::Instance().Log("Connected via Wi-Fi or Ethernet.");
        return INTERNET_CONNECTION_WIFI;
    case NetworkReachability::Kind::Other:
        // Connected in some way that fits neither kind above; it leaves the switch and is reported
        // as UNKNOWN.
        break;
    }
    return UNKNOWN;
}

std::string HttpSystem::WhatHappenedToInternet() {
    // Meant for use after a request has failed: when the device does have a connection, the
    // message puts the failure down to the server.
    switch (CheckInternetConnection()) {
    case NO_INTERNET_CONNECTION:
        return "No internet connection, please connect to internet.";
    case INTERNET_CONNECTION_MOBILE:
    case INTERNET_CONNECTION_WIFI:
        return "Server is unavailable, please try again later.";
    default:
        return "Problem with internet, please try again later.";
    }
}

void HttpSystem::CheckPhisycalConnectionInternet() {
    // Returns quietly on mobile data or a local network and throws in the two other cases, so
    // callers have to be ready for ConnectionException.
    const int32_t state = CheckInternetConnection();
    if (state == NO_INTERNET_CONNECTION)
        throw ConnectionException("No internet connection, please connect to internet.");
    if (state == UNKNOWN)
        throw ConnectionException("Problem with internet,  please check connection to internet.");
}

// ---- error reports ----------------------------------------------------------------------------

void HttpSystem::InstallErrorReporter() {
    // An error logged through DebugSystem reaches this function, which queues the report; the
    // queued step then calls SendPostRequest, where it counts towards the same rate limit as other
    // requests.
    DebugSystem::Instance().SetErrorPoster(
        [](const std::string& description, const std::optional<std::string>& context) {
            // The report goes out in the background, never inside the code that logged the error.
            HttpClient::Instance().RunBeforeNextAdvance([description, context] {
                // Runs after the logging call has returned, which is why the description and
                // context were captured as copies.
                JsonDictionary fields;
                fields.Set("description", description);
                // The field is present in every report, with JSON null standing for an error that
                // has no context.
                fields.Set("context", context ? JsonValue(*context) : JsonValue(nullptr));
                fields.Set("type_id", DebugSystem::ERROR_TYPE);
                // No callbacks are given, so a report that fails is dropped and does not lead to
                // another one.
                SendPostRequest(ApiEndPoints::ERROR_LOGS_API_URL, std::move(fields), nullptr, nullptr);
            });
        });
}
