/*
 * Gathers the addresses as three kinds of constant: bare hosts computed at start-up, full page
 * addresses joined at compile time, and server paths without a host. Both base addresses come from
 * macros in BuildSettings.h, so changing one there changes each constant built on it.
 */
#pragma once
#include "BuildSettings.h"

#include <string>

// Where the game reaches its server and web site. The base addresses are build settings.
struct ApiEndPoints {
    // Drops the scheme and whatever follows the first colon, slash or question mark, so a port is
    // not part of the result.
    static std::string HostOf(const std::string& url);

    // These three are filled in at run time, before main in the usual case. Another file's static
    // initialiser may run earlier and find them still empty; the constexpr members below have no
    // such limit.
    static const std::string HOST_NAME;
    static const std::string API_HOST_NAME;
    // Cut from the same address as API_HOST_NAME, so the two are equal.
    static const std::string WEBSOCKET_API_HOST_NAME;
    static constexpr const char* API_SITE_URL = ZORVANTIS_API_URL;
    static constexpr const char* SITE_URL = ZORVANTIS_SITE_URL;

    // Adjacent string literals are joined by the compiler, so the macro must expand to a literal,
    // not a variable. The suffix follows directly, so a base ending in a slash would give a double
    // slash in the paths below.
    static constexpr const char* HOME_PAGE_SITE_URL = ZORVANTIS_SITE_URL "?utm_source=app";
    static constexpr const char* SHARE_URL = ZORVANTIS_SITE_URL "/share";
    static constexpr const char* BONUS_RULES_URL = ZORVANTIS_SITE_URL "/bonuses?utm_source=app";
    static constexpr const char* TERMS_OF_SERVICE_SITE_URL =
        ZORVANTIS_SITE_URL "/info/terms-of-service?utm_source=app";
    static constexpr const char* PRIVACY_POLICY_SITE_URL =
        ZORVANTIS_SITE_URL "/info/privacy-policy?utm_source=app";
    static constexpr const char* CONTACT_SITE_URL = ZORVANTIS_SITE_URL "/contact?utm_source=app";

    // From here on the values are paths only. They start with a slash and need a base address put
    // before them.
    static constexpr const char* STAT_API_URL = "/api/v1/statistic";
    static constexpr const char* SETTINGS_API_URL = "/api/v1/settings";
    static constexpr const char* VERSION_API_URL = "/api/v1/version";
    static constexpr const char* ERROR_LOGS_API_URL = "/api/v1/error";
    static constexpr const char* LOGIN_API_URL = "/api/v1/login";
    static constexpr const char* REGISTER_API_URL = "/api/v1/register";
    static constexpr const char* ACCOUNT_API_URL = "/api/v1/account";
    static constexpr const char* SUBSCRIBE_API_URL = "/api/v1/subscribe";
    static constexpr const char* PROGRESS_EXCHANGED_API_URL = "/api/v1/progress/exchanged";
    static constexpr const char* PROGRESS_EARNED_API_URL = "/api/v1/progress/earned";
    static constexpr const char* SEND_CONFIRM_EMAIL_LINK_API_URL = "/api/v1/send-confirm-email-link";
    static constexpr const char* CREATE_CODE_BY_EMITTER_API_URL = "/api/v1/referrals/create-code-by-emitter";
    static constexpr const char* REGISTER_CODE_BY_INVITER_API_URL =
        "/api/v1/referrals/register-code-by-inviter";
    static constexpr const char* GET_BONUSES_API_URL = "/api/v1/bonuses";
    static constexpr const char* MARK_AS_RECIEVED_BONUSE_API_URL = "/api/v1/bonus/received";
    static constexpr const char* MARK_AS_USED_CODE_BY_EMITTER_API_URL =
        "/api/v1/referrals/mark-as-used-code-by-emitter";
    static constexpr const char* A_API_URL = "/api/v1/a/rb";
    static constexpr const char* GET_LEADERS_API_URL = "/api/v1/leaders";
    static constexpr const char* SHARE_LEADER_API_URL = "/api/v1/leaders/share";
};
