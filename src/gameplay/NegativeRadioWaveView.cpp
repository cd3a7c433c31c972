/*
 * Shrinks a ring frame by frame and scales the player's speed according to distance. OnStart puts
 * the ring at its full radius and fetches the player's controller, which OnFrame needs before it
 * does anything. In reach, OnFrame writes the slow factor and redraws the ring on each frame; out
 * of reach it writes the normal factor a single time and leaves the ring alone.
 */
#include "gameplay/NegativeRadioWaveView.h"

#include "foundation/DebugSystem.h"
#include "gameplay/BaseInputController.h"
#include "gameplay/GameplayLinks.h"
#include "gameplay/HazardSupport.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace {
const auto reg = ComponentType<NegativeRadioWaveView>("NegativeRadioWaveView")
                     .Field("activationDistance", &NegativeRadioWaveView::activationDistance)
                     .Field("segments", &NegativeRadioWaveView::segments)
                     .Field("waveSpeed", &NegativeRadioWaveView::waveSpeed)
                     .Field("maxRadius", &NegativeRadioWaveView::maxRadius)
                     .Field("waveWidth", &NegativeRadioWaveView::waveWidth)
                     .Field("sortingOrder", &NegativeRadioWaveView::sortingOrder)
                     .Field("waveDistortion", &NegativeRadioWaveView::waveDistortion)
                     .Field("distortionSpeed", &NegativeRadioWaveView::distortionSpeed)
                     .Field("lineColor", &NegativeRadioWaveView::lineColor);
} // namespace

void NegativeRadioWaveView::OnStart() {
    currentRadius = maxRadius;
    isSpeedChanged = false;
    if (!SetUpWave()) return;
    playerController = player->GetComponent<BaseInputController>();
    if (!playerController)
        DebugSystem::Instance().Error("NegativeRadioWaveView: the player has no controller");
}

void NegativeRadioWaveView::OnFrame() {
    if (GameplayLinks::IsDisplayMarketingButtons()) return;
    if (!player || !playerController) return;
    // A player at exactly activationDistance still counts as in reach.
    if (HazardSupport::Distance(player->transform.position(), transform().position()) > activationDistance) {
        // True here means the normal factor has already been written since the player was last in
        // reach. Writing it once keeps this object from overwriting, on each later frame, a factor
        // set by something else.
        if (!isSpeedChanged) {
            isSpeedChanged = true;
            playerController->setDspeed(1);
        }
        return;
    }
    playerController->setDspeed(ENEMY_INFLUENCE_SPEED_COEFF);
    isSpeedChanged = false;
    currentRadius -= waveSpeed * Time::deltaTime();
    // The overshoot below zero is dropped, so each new ring starts at exactly maxRadius.
    if (currentRadius < 0) currentRadius = maxRadius;
    CreateWave();
}
