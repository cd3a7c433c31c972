/*
 * Passes sounds, score pop-ups and boss hits on to the systems that carry them out.
 */
#include "gameplay/PlayerFeedback.h"

#include "gameplay/SuperBossController.h"
#include "platform/GameObject.h"
#include "presentation/AudioSystem.h"
#include "presentation/ScorePopupView.h"

namespace PlayerFeedback {

void PlaySfx(const std::string& name) {
    if (auto* audio = AudioSystem::Instance.get()) audio->PlaySFX(name);
}

void ScorePopup(Vec3 at, int value) {
    if (auto* popups = ScorePopupView::Instance.get())
        popups->ShowScorePopup(at, value, ScorePopupView::FONT_SIZE);
}

bool DamageBoss(GameObject& boss) {
    // Looks for the component, not the tag, so an object tagged as a boss but lacking it takes no
    // damage.
    if (auto* controller = boss.GetComponent<SuperBossController>()) {
        controller->Damage();
        return true;
    }
    return false;
}

} // namespace PlayerFeedback
