#pragma once
#include <cstdint>

// The game's identity as the server knows it.
struct GameConfigSystem {
    static constexpr int32_t GAME_ID = 73;
    static constexpr const char* GAME_NAME = "Zorvantis";
    static constexpr bool IS_WEBSOCKET_SERVER = false;
};
