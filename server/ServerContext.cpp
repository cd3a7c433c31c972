#include "ServerContext.h"

#include "BannerImage.h"
#include "Schema.h"

#include <chrono>

ServerContext::ServerContext(const ServerOptions& options)
    : options(options), database(options.databasePath), accounts(database), referrals(database),
      leaders(database), reports(database), installLimiter(options.rateLimitPerMinute),
      addressLimiter(options.rateLimitPerMinute), bannerPngBase64(BannerImage::Base64Png()) {
    CreateSchema(database);
}

int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}
