#pragma once
#include "foundation/GameConfigSystem.h"

#include <cstdint>
#include <string>

// One game result as the site and the leaderboard read it back: the record inside the share payload.
struct ShareGameResult {
    std::string name;
    std::string email;
    int32_t gid = GameConfigSystem::GAME_ID;
    int32_t score = 0;
    int32_t lv = 0;
    int32_t sc = 0;
    int32_t hc = 0;
    int32_t sw = 0;
    int32_t sid = 0;
    int32_t pid = 0;
    int64_t ts = 0;
    int64_t pt = -1;

    ShareGameResult(int32_t resultOfGame, int32_t score, int32_t softCurrency, int32_t hardCurrency,
                    int32_t superWeapon, int32_t level, std::string email, std::string name, int32_t platform,
                    int64_t ts, int64_t pt);

    // One compact JSON object, the keys in field order: the server decrypts and reads exactly this.
    std::string ToJson() const;
};
