#include "gameplay/PlayerFeedback.h"

#include "platform/GameObject.h"
#include "presentation/AudioSystem.h"
#include "presentation/ScorePopupView.h"

#if __has_include("gameplay/SuperBossController.h")
#include "gameplay/SuperBossController.h"
#define ZV_HAS_SUPER_BOSS 1
#endif

namespace PlayerFeedback {

void PlaySfx(const std::string& name) {
    if (auto* audio = AudioSystem::Instance.get()) audio->PlaySFX(name);
}

void ScorePopup(Vec3 at, int value) {
    if (auto* popups = ScorePopupView::Instance.get())
        popups->ShowScorePopup(at, value, ScorePopupView::FONT_SIZE);
}

bool DamageBoss(GameObject& boss) {
#ifdef ZV_HAS_SUPER_BOSS
    if (auto* controller = boss.GetComponent<SuperBossController>()) {
        controller->Damage();
        return true;
    }
#endif
    (void)boss;
    return false;
}

} // namespace PlayerFeedback
