#pragma once

// Why the leaderboard opens: after a won game, after a lost one, or from the rewards menu.
enum class LeaderMode { win = 0, lose = 1, none = 2 };

// "win", "lose" or "none".
const char* LeaderModeName(LeaderMode mode);
