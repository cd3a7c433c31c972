#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// Type ids of the progress values; they name the values on the wire too.
struct ProgressCurrenciesEnum {
    static constexpr int32_t SCORE = 1;
    static constexpr int32_t SOFT_CURRENCY = 2;
    static constexpr int32_t HARD_CURRENCY = 3;
    static constexpr int32_t SUPER_WEAPON = 4;
    static constexpr int32_t HEALTH = 5;
    static constexpr int32_t LEVEL = 6;
    static constexpr int32_t CHECKPOINT = 7;
    static constexpr int32_t TIME = 8;
    static constexpr int32_t ENERGY = 9;
    static constexpr int32_t NO_ADS = 10;
    static constexpr int32_t SUPER_BOSS_LEVEL = 11;

    // Names shown to the player, indexed by type id; index 0 is empty.
    static constexpr std::array<std::string_view, 12> NAMES = {
        "",      "Score",      "Electrons", "Crystals", "Super weapon", "Health",
        "Level", "Checkpoint", "Time",      "Energy",   "No Ads",       "Boss Level"};

    // The display name of a type id, or nothing for an id that names no value.
    static std::optional<std::string_view> NameOf(int32_t id) {
        if (id < 0 || id >= static_cast<int32_t>(NAMES.size())) return std::nullopt;
        return NAMES[static_cast<size_t>(id)];
    }
};
