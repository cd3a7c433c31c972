#pragma once
#include <string>
#include <vector>

// Everything the game keeps for the whole process, put back as a fresh run has it: no scene, no
// routines, input and time at rest, no quit asked, an empty log, no progress read, an empty save
// store in the run's own temporary folder, the API base aimed at ClosedPort and web pages only
// recorded. Every test starts from here (a listener calls it before each one), so no test depends
// on what ran before it.
void ResetProcessState();

// The run's temporary data folder (never the player's own).
const std::string& TestDataFolder();

// Web pages the game asked to open during the test: recorded, never shown in a browser.
std::vector<std::string>& OpenedPages();
