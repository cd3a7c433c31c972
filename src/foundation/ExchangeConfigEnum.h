/*
 * A fixed table of trades, each giving an amount of one target for a price in a source currency.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// What the currency exchange offers.
struct ExchangeConfigEnum {
    static constexpr int32_t sc = 2;
    static constexpr const char* gp = "game_product";
    static constexpr const char* pc = "progress_currencies";

    struct Offer {
        std::string_view code;
        int32_t sourceType;
        int32_t price;
        std::string_view targetId;
        int32_t amount;
        std::string_view targetKind;
    };

    // Under the first offer 20 units buy 1 of target "4". The literals repeat the values of sc and
    // pc.
    static constexpr std::array<Offer, 2> EXCHANGELIST = {{
        {"coins_to_super_weapon", 2, 20, "4", 1, "progress_currencies"},
        {"coins_to_health", 2, 2, "5", 1, "progress_currencies"},
    }};
};
