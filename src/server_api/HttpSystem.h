#pragma once
#include "foundation/ApiEndPoints.h"
#include "platform/Http.h"
#include "platform/Routine.h"
#include "server_api/JsonDictionary.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

// Raised by CheckPhisycalConnectionInternet when the device is offline.
class ConnectionException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The game's only way to the API server. Every request carries the common parameters, an
// encrypted auth token in place of the e-mail and password, and a signature header; the client
// refuses to send once too many requests were made within a minute of game time.
class HttpSystem {
  public:
    static constexpr int32_t REQUEST_TIMEOUT = 30;
    static constexpr int32_t UNKNOWN = -1;
    static constexpr int32_t NO_INTERNET_CONNECTION = 0;
    static constexpr int32_t INTERNET_CONNECTION_MOBILE = 1;
    static constexpr int32_t INTERNET_CONNECTION_WIFI = 2;
    static constexpr const char* KEY_CACHED_DATA_PARAM = "is_use_cached_data";
    static constexpr int32_t MaxRequestsPerInterval = 15;
    static constexpr float timeForResetCountRequests = 60.0f;
    static constexpr const char* SIGNATURE_HEADER = "Bm-Signature";
    static constexpr const char* INSTALL_KEY_CHARS =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

    enum class METHOD { GET = 0, POST = 1, DELETE = 2, PUT = 3 };

    using Callback = std::function<void(const HttpResponse&)>;
    using TextCallback = std::function<void(const std::string&)>;

    // Timed routines: start them on one of the caller's components; they end with it.
    static Routine GetRequest(std::string urlEndPoint, Callback callback);
    static Routine GetRequest(JsonDictionary parameters, std::string urlEndPoint, Callback callback);
    static Routine PostRequest(JsonDictionary parameters, std::string urlEndPoint, Callback callback);
    static Routine DeleteRequest(JsonDictionary parameters, std::string urlEndPoint, Callback callback);
    // Fire and forget, independent of scene objects (error reports).
    static void SendPostRequest(const std::string& url, JsonDictionary parameters, TextCallback onSuccess,
                                TextCallback onError);

    static int32_t CheckInternetConnection();
    static std::string WhatHappenedToInternet();
    static void CheckPhisycalConnectionInternet();

    static std::string GetCache(const std::string& cacheKey);
    static std::string MakeKeyCache(METHOD method, const std::string& urlEndPoint,
                                    const JsonDictionary& parameters);
    static const char* MethodName(METHOD method);

    // The envelope, also used by tests and the reference server's checks.
    static void AddCommonParams(JsonDictionary& parameters);
    static void ReplaceWithToken(JsonDictionary& dicData);
    static std::string BuildUrlWithParams(const std::string& url, const JsonDictionary& parameters);
    static std::string FormEncode(const std::string& text);

    // The API server's base address: the build setting, or a local server that tests start.
    static void SetBaseUrl(std::string url) { baseUrl = std::move(url); }
    static const std::string& BaseUrl() { return baseUrl; }
    // 30 s in the game; tests shorten it to see a timeout happen.
    static void SetRequestTimeout(double seconds) { requestTimeoutSeconds = seconds; }
    static double RequestTimeout() { return requestTimeoutSeconds; }
    // A fresh rate window, as at start-up (tests).
    static void ResetRateLimit();
    static int32_t requestCount() { return countRequests; }
    static bool IsBlocked() { return blocked; }

    // Sends the diagnostics log's errors to the server's error endpoint.
    static void InstallErrorReporter();
    // As at start-up: the build's address, the 30 s timeout, a fresh rate window, the error reporter.
    static void Reset();

  private:
    static bool BeforeRequest();
    static void ResetCountRequests();
    static void IncrementRequestCountAndBlock();
    static void StoreCache(const JsonDictionary& parameters, const HttpResponse& webRequest);
    static std::string InstallKey();
    static HttpRequest MakeRequest(HttpRequest::Method method, const std::string& url, std::string body,
                                   const std::string& signature);
    static Routine SendWithBody(HttpRequest::Method method, const char* logName, JsonDictionary parameters,
                                std::string urlEndPoint, Callback callback);

    static inline int32_t countRequests = 0;
    static inline double lastResetTime = 0;
    static inline bool blocked = false;
    static inline double requestTimeoutSeconds = REQUEST_TIMEOUT;
    static inline std::string baseUrl = ApiEndPoints::API_SITE_URL;
};
