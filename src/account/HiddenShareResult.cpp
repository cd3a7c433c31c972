#include "account/HiddenShareResult.h"

#include "account/ShareSystem.h"
#include "foundation/ApiEndPoints.h"
#include "persistence/SaveSystem.h"
#include "platform/Component.h"
#include "server_api/GameStatsSystem.h"
#include "server_api/HttpSystem.h"

std::optional<JsonDictionary> HiddenShareReport::Fields(int32_t gameResultId) {
    auto& save = SaveSystem::Instance();
    const std::string name = save.LoadData(SaveSystem::PLAYER_NAME_KEY, "");
    const std::string email = save.LoadData(SaveSystem::PLAYER_EMAIL_KEY, "");
    if (name.empty() || email.empty()) return std::nullopt;
    // No "email" field: the address travels inside the encrypted record only, so no token is made.
    const ShareDTO dto = ShareSystem::Instance().encryptDataHex(name, email, gameResultId);
    return JsonDictionary{{"iv", dto.IV()}, {"data", dto.Data()}, {"name", name}, {"resultId", gameResultId}};
}

bool HiddenShareReport::Post(Component& caller, int32_t gameResultId) {
    std::optional<JsonDictionary> fields = Fields(gameResultId);
    if (!fields) return false;
    // A won game loads the next scene in the same frame, and a request ends with the component that
    // runs it: the statistics reporter stays across scenes, so the report rides on it when it is there.
    Component* host = GameStatsSystem::Instance.get();
    if (!host) host = &caller;
    host->StartRoutine(
        HttpSystem::PostRequest(std::move(*fields), ApiEndPoints::SHARE_LEADER_API_URL, nullptr));
    return true;
}
