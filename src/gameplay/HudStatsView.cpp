/*
 * Keeps three text labels in step with the saved progress. OnStart writes the current values once
 * and then subscribes, so later changes arrive through events and no per-frame work is needed;
 * OnDestroyed ends the subscriptions.
 */
#include "gameplay/HudStatsView.h"

#include "persistence/ProgressSystem.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"

namespace {
const auto reg = ComponentType<HudStatsView>("HudStatsView");
}

void HudStatsView::OnStart() {
    auto& progress = ProgressSystem::Instance();
    // The first draw is done by hand, since the events report only later updates.
    Show("HealthText", progress.Health.Get());
    Show("ScoreText", progress.Score.Get());
    Show("SuperWeaponText", progress.SuperWeapon.Get());
    // The handlers share this Ref and test it, so a late event cannot reach a destroyed view.
    const Ref<HudStatsView> self(this);
    healthId = progress.Health.OnProgressUpdated.Subscribe([self](int32_t v) {
        if (self) self->Show("HealthText", v);
    });
    scoreId = progress.Score.OnProgressUpdated.Subscribe([self](int32_t v) {
        if (self) self->Show("ScoreText", v);
    });
    weaponId = progress.SuperWeapon.OnProgressUpdated.Subscribe([self](int32_t v) {
        if (self) self->Show("SuperWeaponText", v);
    });
}

void HudStatsView::OnDestroyed() {
    auto& progress = ProgressSystem::Instance();
    if (healthId) progress.Health.OnProgressUpdated.Unsubscribe(healthId);
    if (scoreId) progress.Score.OnProgressUpdated.Unsubscribe(scoreId);
    if (weaponId) progress.SuperWeapon.OnProgressUpdated.Unsubscribe(weaponId);
}

void HudStatsView::Show(const std::string& labelName, int32_t value) {
    // A label that is missing or has no TextLabel is skipped, so a HUD may show only some of the
    // counters.
    if (Transform* t = transform().Find(labelName))
        if (auto* label = t->gameObject().GetComponent<TextLabel>()) label->text = std::to_string(value);
}
