/*
 * Builds the state the request handlers share: the stores work on one database, whose pending
 * migrations are applied before the constructor ends, so that no handler meets old tables.
 */
#include "ServerContext.h"

#include "BannerImage.h"
#include "Migrations.h"
#include "ServerLog.h"

#include <chrono>

ServerContext::ServerContext(const ServerOptions& options)
    : options(options), database(options.databasePath, options.threads), accounts(database),
      referrals(database), leaders(database), reports(database), installLimiter(options.rateLimitPerMinute),
      addressLimiter(options.rateLimitPerMinute), bannerPngBase64(BannerImage::Base64Png()) {
    std::string applied;
    // Versions 3 and 4 are logged as "3, 4"; with nothing to apply, no line is written.
    for (const int version : ApplyMigrations(database))
        applied += (applied.empty() ? "" : ", ") + std::to_string(version);
    if (!applied.empty()) ServerLog::Line("database steps applied: " + applied);
}

// Whole seconds of the wall clock, which can step back when the system time is set.
int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}
