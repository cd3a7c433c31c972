/*
 * Ties each store to a fixed text id and picks one of them as this build's own. Everything is a
 * compile-time constant, so changing store means changing the private choice and rebuilding;
 * callers read it through the static getter and need no instance.
 */
#pragma once
#include <string>

// The stores a build can be distributed through; this build names one of them to the server.
struct StoresEnum {
    static constexpr const char* AMAZON_STORE = "amazon_store";
    static constexpr const char* APKPURE_STORE = "apkpure_store";
    static constexpr const char* GAMEJOLT_STORE = "gamejolt_store";
    static constexpr const char* GUMROAD_STORE = "gumroad_store";
    static constexpr const char* HUAWEI_STORE = "huawei_store";
    static constexpr const char* ITCH_STORE = "itch_store";
    static constexpr const char* MEIZU_STORE = "meizu_store";
    static constexpr const char* UPTODOWN_STORE = "uptodown_store";
    static constexpr const char* SLIDEME_STORE = "slideme_store";
    static constexpr const char* TAPTAP_STORE = "taptap_store";
    static constexpr const char* APPLE_STORE = "apple_store";
    static constexpr const char* GOOGLE_STORE = "google_store";
    static constexpr const char* STEAM_STORE = "steam_store";
    static constexpr const char* WINDOWS_STORE = "windows_store";
    static constexpr const char* BRODMAR_GAMES_STORE = "brodmar_store";
    static constexpr const char* NEWGROUND_STORE = "newgrounds_store";

    // Makes a new string from the constant on each call, so the caller owns its copy.
    static std::string GetStoreName() { return storeName; }

  private:
    // The one line that decides which store GetStoreName reports.
    static constexpr const char* storeName = UPTODOWN_STORE;
};
