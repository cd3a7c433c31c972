#pragma once
#include <cstdint>
#include <string>

// What the server is told about the platform this build runs on.
struct PlatformSystem {
    static std::string GetAppVer();
    static int32_t GetPlatformId() { return 2; }
    static int32_t GetRealPlatformId() { return 2; }
};
