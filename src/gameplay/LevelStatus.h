#pragma once
#include <cstdint>

// Where the player stands in the level/boss cycle, derived from Level and SuperBossLevel.
enum class LevelStatus : int32_t {
    NotCompleted = 0,
    CompletedWithoutSuperBoss = 1,
    CompletedWithSuperBoss = 2,
};
