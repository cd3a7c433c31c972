#pragma once
#include "server_api/JsonDictionary.h"

#include <cstdint>
#include <optional>

class Component;

// The silent result report: after a won or a lost game the signed-in player's result goes to the
// leaderboard without asking. Nothing is sent for a player who has not signed in.
struct HiddenShareReport {
    // "iv", "data", "name", "resultId" for the saved player; empty without a saved name or e-mail.
    static std::optional<JsonDictionary> Fields(int32_t gameResultId);
    // Sends the report at once; its answer is not needed. False when nothing was sent.
    static bool Post(Component& caller, int32_t gameResultId);
};
