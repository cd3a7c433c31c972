#pragma once
#include <cstdint>

class GameObject;

// The level code's doors to the pieces laid over it (the rewards menu, the player's input controller,
// the leaderboard). A scene may lack one of them (a test scene, a level without the overlay): the
// call is then skipped with a false result, so the level runs without it.
namespace GameplayLinks {
// isDisplayMarketingButtons of the rewards menu; false without a menu. Every gameplay component
// that moves or acts on its own skips its per-frame work while this holds.
bool IsDisplayMarketingButtons();
// The game pauses: an open rewards menu closes at once, so the pause alone holds time and sound.
void CloseRewardsMenuForPause();
// Play runs: the level manager has started the level and the rewards menu's buttons are hidden.
bool IsPlayRunning();
// SetCurrentWeaponId of the player's input controller; false when there is none.
bool SetCurrentWeaponId(GameObject* player, int32_t weaponId);
// DisplayLeadersBoard(lose) of the rewards menu; false without a menu, or while its leaderboard has
// no play-again button (the game over then shows a panel of its own).
bool DisplayLeadersBoardLose();
// Refills the referral labels and the bonus table of the current scene, when present.
void RefillReferralViews();
} // namespace GameplayLinks
