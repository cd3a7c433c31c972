/*
 * Holds button tints, on/off flags and ad unit ids as compile-time constants, so code that uses
 * one has to be rebuilt before a change to it takes effect.
 */
#pragma once
#include "platform/Color.h"

// Feature switches of the rewards menu, fixed when the game is built.
struct MarketingConfigEnum {
    static constexpr Color MENU_BUTTON_ACTIVE_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
    // Only the brightness drops, to 85 percent; the last component stays 1.
    static constexpr Color MENU_BUTTON_NON_ACTIVE_COLOR{0.85f, 0.85f, 0.85f, 1.0f};
    static constexpr bool IS_USE_ADS = false;
    static constexpr bool IS_USE_BM_A = true;
    static constexpr bool IS_USE_DAYLY_BONUS = true;
    static constexpr bool IS_USE_REFERRAL = true;
    static constexpr bool IS_USE_TRIPS = false;
    static constexpr bool IS_USE_SUBSCRIBE = true;
    static constexpr bool IS_USE_LEADERS = true;
    static constexpr bool IS_USE_ECHANGE = true;
    static constexpr bool IS_USE_LEVELS_PASS = true;
    static constexpr const char* bannerAdUnitId = "";
    static constexpr const char* interstitialAdUnitId = "";
    static constexpr const char* rewardedAdUnitId = "";
};
