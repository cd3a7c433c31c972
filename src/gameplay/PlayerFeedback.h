#pragma once
#include "platform/Math.h"

#include <string>

class GameObject;

// The small outputs every player-side rule shares; each skips quietly when its system is absent
// (a scene started on its own has no audio system or pop-up view).
namespace PlayerFeedback {
void PlaySfx(const std::string& name);
void ScorePopup(Vec3 at, int value);
// Damage of the boss by one player hit; false when the object carries no boss.
bool DamageBoss(GameObject& boss);
} // namespace PlayerFeedback
