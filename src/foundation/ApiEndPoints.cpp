/*
 * Derives the bare host names from the build's base addresses, once, during static initialisation.
 */
#include "foundation/ApiEndPoints.h"

std::string ApiEndPoints::HostOf(const std::string& url) {
    auto start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    const auto end = url.find_first_of(":/?", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

const std::string ApiEndPoints::HOST_NAME = HostOf(ZORVANTIS_SITE_URL);
const std::string ApiEndPoints::API_HOST_NAME = HostOf(ZORVANTIS_API_URL);
const std::string ApiEndPoints::WEBSOCKET_API_HOST_NAME = HostOf(ZORVANTIS_API_URL);
