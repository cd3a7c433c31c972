#pragma once
#include <cstdint>

class GameObject;

// The level code's doors to pieces of the game that may not be in the build (the rewards menu, the
// player's input controller, the leaderboard). Each call does its work when that piece is there and
// is skipped (with a false result) when it is not, so the level runs with or without them.
namespace GameplayLinks {
// isDisplayMarketingButtons of the rewards menu; false without a menu.
bool IsDisplayMarketingButtons();
// Play runs: the level manager has started the level and the rewards menu's buttons are hidden.
bool IsPlayRunning();
// SetCurrentWeaponId of the player's input controller; false when there is none.
bool SetCurrentWeaponId(GameObject* player, int32_t weaponId);
// DisplayLeadersBoard(lose) of the rewards menu; false without a menu.
bool DisplayLeadersBoardLose();
// The silent result report to the leaderboard; false when the leaderboard code is not in the build.
bool HiddenShareResult(int32_t gameResultId);
// Refills the referral labels and the bonus table of the current scene, when present.
void RefillReferralViews();
} // namespace GameplayLinks
