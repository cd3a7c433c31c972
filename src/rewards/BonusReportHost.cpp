/*
 * Starts each report as a routine on a shared scene object, so the calling panel owns nothing and
 * needs no reference to the host.
 */
#include "rewards/BonusReportHost.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "server_api/HttpSystem.h"

namespace {
const auto reg = ComponentType<BonusReportHost>("BonusReportHost");

BonusReportHost& SceneHost() {
    SceneManager& scenes = SceneManager::Instance();
    if (GameObject* found = scenes.Find(BonusReportHost::OBJECT_NAME))
        if (auto* host = found->GetComponent<BonusReportHost>()) return *host;
    // Also reached when an object of that name exists without the component; a second object is
    // then created.
    return *scenes.CreateObject(BonusReportHost::OBJECT_NAME)->AddComponent<BonusReportHost>();
}
} // namespace

void BonusReportHost::Post(JsonDictionary fields, std::string endpoint) {
    SceneHost().StartRoutine(HttpSystem::PostRequest(std::move(fields), std::move(endpoint), nullptr));
}
