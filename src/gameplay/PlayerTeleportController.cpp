/*
 * Carries the player between gates that share one tag, using canTeleport as the lock between
 * jumps. Entering a gate moves the player and closes the lock, and leaving a gate schedules its
 * reopening.
 */
#include "gameplay/PlayerTeleportController.h"

#include "foundation/SceneObjectNamesEnum.h"
#include "gameplay/PlayerFeedback.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "presentation/AudioClipsEnum.h"

#include <vector>

namespace {
const auto reg = ComponentType<PlayerTeleportController>("PlayerTeleportController")
                     .Field("canTeleport", &PlayerTeleportController::canTeleport)
                     .Field("vfxTeleport", &PlayerTeleportController::vfxTeleport);
constexpr const char* TELEPORT_TAG = TagsEnum::TELEPORT;
} // namespace

void PlayerTeleportController::OnOverlapBegin(GameObject& gate) {
    if (!gate.CompareTag(TELEPORT_TAG) || !canTeleport) return;
    std::vector<GameObject*> others;
    for (GameObject* g : SceneManager::Instance().FindAllWithTag(TELEPORT_TAG))
        if (g != &gate) others.push_back(g);
    // With a single gate in the scene nothing happens and the lock stays open.
    if (others.empty()) return;
    // The pick relies on Range leaving out its upper bound: three other gates must give an index
    // from 0 to 2.
    GameObject* target = others[static_cast<size_t>(Random::Range(0, static_cast<int>(others.size())))];
    if (!vfxTeleport.empty()) {
        const Vec3 at = target->transform.position();
        if (GameObject* vfx = SceneManager::Instance().Instantiate(vfxTeleport, at, {}, &target->transform))
            SceneManager::Instance().Destroy(*vfx, VFX_SECONDS);
    }
    PlayerFeedback::PlaySfx(AudioClipsEnum::TELEPORT_SFX);
    transform().SetPosition(target->transform.position());
    // The player now overlaps the target gate, and the closed lock makes that entry do nothing.
    canTeleport = false;
}

void PlayerTeleportController::OnOverlapEnd(GameObject& other) {
    if (other.CompareTag(TELEPORT_TAG))
        ScheduleCall("EnableTeleport", REARM_SECONDS, [this] { EnableTeleport(); });
}
