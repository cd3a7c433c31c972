#pragma once
#include "AccountStore.h"
#include "Database.h"
#include "LeaderStore.h"
#include "RateLimiter.h"
#include "ReferralStore.h"
#include "ReportStore.h"
#include "ServerOptions.h"

#include <string>

// What every route needs: the stores, the options and the address the server is reached at.
struct ServerContext {
    explicit ServerContext(const ServerOptions& options);

    ServerOptions options;
    Database database;
    AccountStore accounts;
    ReferralStore referrals;
    LeaderStore leaders;
    ReportStore reports;
    RateLimiter installLimiter;
    RateLimiter addressLimiter;
    std::string publicUrl;
    std::string bannerPngBase64;
};

int64_t UnixNow();
