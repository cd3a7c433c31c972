/*
 * Answers three GET requests with notices for the game: the latest version, a banner and the
 * social networks to follow. The handlers do not look at the request, so the answer depends on the
 * server's state alone.
 */
#include "ApiRouter.h"
#include "BuildSettings.h"
#include "Routes.h"
#include "ServerContext.h"

namespace {

constexpr int BANNER_REFRESH_SECONDS = 60;
constexpr int BANNER_MAX_ERRORS = 30;

// The message is sent whatever version the caller runs; comparing is left to the caller.
ApiAnswer Version() {
    ApiAnswer answer;
    answer.body["latest_version"] = ZORVANTIS_VERSION;
    answer.body["latest_version_message"] =
        "Version " + std::string(ZORVANTIS_VERSION) + " is out: please update";
    return answer;
}

ApiAnswer Banner(ServerContext& context) {
    ApiAnswer answer;
    answer.body["img"] = context.bannerPngBase64;
    answer.body["url"] = context.publicUrl + "/?utm_source=app";
    answer.body["isEnabled"] = true;
    answer.body["timeRefresh"] = BANNER_REFRESH_SECONDS;
    answer.body["maxCountErrors"] = BANNER_MAX_ERRORS;
    return answer;
}

ApiAnswer Subscribe(ServerContext& context) {
    ApiAnswer answer;
    answer.body["subscribe_info_message"] = "Follow us and get Electrons for every network";
    // An ordered object keeps insertion order, so the networks stay sorted by position; the plain
    // json type would sort them by name. With no rows it is an empty object, not null.
    auto networks = nlohmann::ordered_json::object();
    for (const SqlRow& row :
         context.database.Query("SELECT name, url FROM social_networks ORDER BY position, name"))
        networks[Database::Text(row[0])] = Database::Text(row[1]);
    answer.body["social_network"] = std::move(networks);
    return answer;
}

} // namespace

void AddNoticeRoutes(ApiRouter& router, ServerContext& context) {
    router.Get("/api/v1/version", [](const ApiRequest&) { return Version(); });
    router.Get("/api/v1/a/rb", [&](const ApiRequest&) { return Banner(context); });
    router.Get("/api/v1/subscribe", [&](const ApiRequest&) { return Subscribe(context); });
}
