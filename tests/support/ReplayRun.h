#pragma once
#include "support/FreshSaveStore.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One deterministic run of the real game in this process, as the executable plays it with
// --headless --fixed-dt --seed 1: a fresh save, the seed, then frames of input, UI and a 1/60 s step.
// Frames are numbered as from a cold start, so a run that begins in the main menu starts at the frame
// the loading screen hands over and a timeline plays the same from the command line.
class ReplayRun {
  public:
    // The loading screen's 5.7 s at 60 frames, plus the frame whose end brings the main menu.
    static constexpr int64_t MAIN_MENU_FRAME = 343;
    static constexpr uint64_t SEED = 1;

    explicit ReplayRun(const std::string& firstScene = "MainMenu", int64_t firstFrame = MAIN_MENU_FRAME,
                       FreshSaveStore::Install install = FreshSaveStore::Install::StoryHeard);
    ~ReplayRun();
    ReplayRun(const ReplayRun&) = delete;
    ReplayRun& operator=(const ReplayRun&) = delete;

    // `input` feeds the frame's scripted input (it gets the frame number) before the UI reads it.
    void Frame(const std::function<void(int64_t)>& input);
    // Saves the game at `level` with the bosses before it beaten, as a player who got there has it;
    // the main menu's play button then opens that level. Level 1 is a fresh save's.
    static void SaveAtLevel(int level);
    int64_t frame() const { return current; }
    // "frame scene player (x, y) flashes n health h", for following a run as it goes.
    std::string Describe() const;
    // Clicks the named UI object a few frames from now, through the timeline reader as a replay's
    // clicks go, and plays on until the scene change it may ask for has happened. False for a name
    // the timeline reader cannot take.
    bool ClickSoon(const std::string& name);
    // Every scene this run has shown, in order, the first included.
    const std::vector<std::string>& scenes() const { return shown; }
    // The health seen at its lowest over the run.
    int32_t lowestHealth() const { return lowest; }

  private:
    FreshSaveStore store;
    int64_t current;
    std::vector<std::string> shown;
    int32_t lowest;
};
