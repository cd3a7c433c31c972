#pragma once
#include <string>
#include <vector>

// The screens a player can reach next from `scene` in the usual flow: the menu after the logo, the
// saved level after the menu, the boss after a level, the next level after the boss. The drawing
// makes their sprites ready while `scene` runs.
std::vector<std::string> LikelyNextScenes(const std::string& scene);
