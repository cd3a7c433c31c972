#pragma once

class GameObject;

// Closes a leaderboard shown without the rewards menu: its own container slides out, which is what the
// menu's closing does for the player when it is the only panel open.
void CloseLeadersThroughMenu(GameObject* leadersContainer);
