/*
 * Builds a two-line rich-text label naming both weapons, the chosen one bold and bright, and
 * rewrites it late in the frame only when the weapon id has changed.
 */
#include "gameplay/WeaponIndicatorView.h"

#include "foundation/BalanceSystem.h"
#include "gameplay/PlayerController.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"

namespace {
const auto reg = ComponentType<WeaponIndicatorView>("WeaponIndicatorView");

std::string Entry(const char* text, bool chosen, const char* litColor) {
    if (chosen) return std::string("<b><color=") + litColor + ">" + text + "</color></b>";
    return std::string("<color=#6f8a94>") + text + "</color>";
}
} // namespace

std::string WeaponIndicatorView::Text(int32_t weaponId) {
    // One weapon a line, so the column stays narrow beside the level-target panel on 4:3 screens.
    return Entry("1 GUN", weaponId == BalanceSystem::MAIN_WEAPON, "#ffeb33") + "\n" +
           Entry("2 SUPER", weaponId == BalanceSystem::SUPER_WEAPON, "#59f2ff");
}

void WeaponIndicatorView::OnLateFrame() {
    const PlayerController* player = PlayerController::Instance.get();
    // With no player the super weapon is shown as chosen.
    const int32_t weapon = player ? player->GetCurrentWeaponId() : BalanceSystem::SUPER_WEAPON;
    if (weapon == shownWeapon) return;
    auto* label = gameObject().GetComponent<TextLabel>();
    if (!label) return;
    label->text = Text(weapon);
    // Recorded only after the text is written, so while the label is missing each later frame
    // tries again.
    shownWeapon = weapon;
}
