#pragma once

// Names of the events on the event bus.
struct EventsEnum {
    static constexpr const char* ENEMY_DESTROYED = "EnemyDestroyed";
    static constexpr const char* AFTER_ADVENTURE_START = "AfterAdventureStart";
    static constexpr const char* BEFORE_RESET_PLAYER_POSITION = "BeforeResetPlayerPosition";
    static constexpr const char* AFTER_RESET_PLAYER_POSITION = "AfterResetPlayerPosition";
};
