/*
 * Holds the tuning constants and two tables that describe the levels, all fixed at compile time
 * except the map built by LEVELS_COMPONENTS. Both tables are indexed by level number less one, and
 * they are kept in step by hand. Callers get at them by level number through LEVELS_COMPONENTS and
 * TargetOfLevel, which differ in how they treat a level outside the range: the map simply has no
 * such key, while TargetOfLevel returns an empty optional.
 */
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

// The game's balance numbers and per-level tables.
struct BalanceSystem {
    // One more than the 13 entries in the tables below, so code that walks up to MAX_LEVEL must
    // cope with a last level that has no target and no component.
    static constexpr int32_t MAX_LEVEL = 14;
    static constexpr int32_t WIN_SCORE = 500;
    static constexpr int32_t DEFAULT_LEVEL = 1;
    static constexpr int32_t MAIN_WEAPON = 1;
    static constexpr int32_t SUPER_WEAPON = 2;
    static constexpr int32_t DEFAULT_VALUE_MAIN_WEAPON = 50;
    static constexpr int32_t DEFAULT_VALUE_SUPER_WEAPON = 2;
    static constexpr int32_t DEFAULT_VALUE_SOFT_CURRENCY = 0;
    static constexpr int32_t DEFAULT_VALUE_HEALTH = 5;
    static constexpr int32_t PROGRESS_HEALTH_VALUE_BY_ONE_HEART = 1;
    // Equal to the price of coins_to_super_weapon in ExchangeConfigEnum. Nothing links the two
    // numbers, so a change to one does not reach the other.
    static constexpr int32_t PROGRESS_SOFT_CURRENCY_VALUE_BY_ONE_AMMO = 20;
    static constexpr int32_t PROGRESS_SCORE_VALUE_BY_ONE_FLASH = 1;
    static constexpr int32_t PROGRESS_SCORE_VALUE_BY_ONE_ENEMY_KILL = 2;
    // Signed, like the next one: collisions carry a minus where the value for one heart is
    // positive. Code that uses them must not negate them a second time.
    static constexpr int32_t PROGRESS_HEALTH_VALUE_BY_ONE_ENEMY_COLISSION = -1;
    static constexpr int32_t PROGRESS_HEALTH_VALUE_BY_ONE_BULLET_COLISSION = -1;
    static constexpr int32_t DAMAGE_SUPER_BOSS_BY_BULLET = 5;
    static constexpr int32_t ENEMY_DEFAULT_SCORE = 1;

    static constexpr float ENEMY_DEFAULT_SPEED = 1.0f;
    static constexpr float ENEMY_MIN_D_SPEED = 1.0f;
    static constexpr float ENEMY_MAX_D_SPEED = 3.0f;
    static constexpr float ENEMY_DELTA_SPEED_BY_LEVEL = 0.06f;
    static constexpr float SUPER_BOSS_DELTA_SPEED_BY_LEVEL = 0.1f;
    static constexpr float SUPER_BOSS_FIRE_DELTA_SPEED_BY_LEVEL = 0.1f;
    static constexpr float SUPER_BOSS_FIRE_DELTA_COUNT_BY_LEVEL = 0.2f;

    static constexpr std::array<int32_t, 2> WEAPONS = {MAIN_WEAPON, SUPER_WEAPON};

    // Both views point at string literals, so a copy of a TargetLevel stays valid for the whole
    // run. In the table, the number ending each symbol is the level less one: level 13 has
    // all-symbols_12.
    struct TargetLevel {
        std::string_view description;
        std::string_view symbol;
    };

    // Entry n-1 belongs to level n.
    static constexpr std::array<TargetLevel, 13> TARGET_LEVELS = {{
        {"Connectors are dangerous and cause interference when connected.", "all-symbols_0"},
        {"Fuses, Throw pieces of exploded fuses. Avoid them.", "all-symbols_1"},
        {"Antennas, Generate and capture electromagnetic waves.", "all-symbols_2"},
        {"Resistors, Absorb the energy of the Electron, slowing its movement.", "all-symbols_3"},
        {"Capacitors, Shoot electrons, creating dangerous charges that can burn you and shock you.",
         "all-symbols_4"},
        {"Inductors, Form magnetic fields that can attract or repel the Electron.", "all-symbols_5"},
        {"Engines, Create strong currents of air that knock you off your feet, but you can use this to "
         "glide.",
         "all-symbols_6"},
        {"Energy Sources, Shoot powerful bolts of energy and shake the ground.", "all-symbols_7"},
        {"Vacuum Tubes, These emit electrons that are dangerous to you, can burn you, and cause shock.",
         "all-symbols_8"},
        {"Diodes, These shoot out electrons and electron holes that will burn you and shock you if you touch "
         "them.",
         "all-symbols_9"},
        {"LEDs, These emit bright photon beams that can blind Electrons.", "all-symbols_10"},
        {"Transistors, These control and scatter electron and electron hole streams, creating danger zones, "
         "fire hazards, and shock.",
         "all-symbols_11"},
        {"Chips, These generate 0 and 1 symbols that deal digital damage to you.", "all-symbols_12"},
    }};

    // Must keep the order of TARGET_LEVELS, since position alone ties a name to its level. The
    // array sizes are written out separately, so a new level means changing both.
    static constexpr std::array<std::string_view, 13> LEVEL_COMPONENT_NAMES = {
        "connector", "fuse",         "antenna", "resistor", "capacitor",  "inductor", "engine",
        "energy",    "vacuum tubes", "diod",    "led",      "transistor", "circuit"};

    // Level number (1 to 13) to the level's component; levels outside have no entry.
    static const std::map<int32_t, std::string_view>& LEVELS_COMPONENTS() {
        // Built on the first call and kept until the program ends, so the returned reference can
        // be held on to.
        static const std::map<int32_t, std::string_view> table = [] {
            std::map<int32_t, std::string_view> m;
            // Index 0 becomes key 1 (connector) and index 12 becomes key 13 (circuit).
            for (size_t i = 0; i < LEVEL_COMPONENT_NAMES.size(); ++i)
                m.emplace(static_cast<int32_t>(i + 1), LEVEL_COMPONENT_NAMES[i]);
            return m;
        }();
        return table;
    }

    // The target of a level, or nothing for a level without one (level 14 and beyond).
    static std::optional<TargetLevel> TargetOfLevel(int32_t level) {
        // The lower bound matters as much as the upper: level 0 would turn into -1, which the cast
        // to size_t makes a huge index. Level 13 passes and reads entry 12; level 14 returns
        // nothing.
        if (level < 1 || level > static_cast<int32_t>(TARGET_LEVELS.size())) return std::nullopt;
        return TARGET_LEVELS[static_cast<size_t>(level - 1)];
    }
};
