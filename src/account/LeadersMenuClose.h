#pragma once

class GameObject;

// Closes the leaderboard the way the rewards menu closes its panels. The menu is its own component;
// until it is in the build this slides the leaderboard's own container out, which is the same for the
// player when it is the only panel open.
void CloseLeadersThroughMenu(GameObject* leadersContainer);
