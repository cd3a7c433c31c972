#pragma once
#include "support/LevelBot.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

// Plays the whole game from a cold start as one player at a keyboard: it waits through the loading
// screen and the story, and hands each level (and its boss fight) to a level bot of that level, a new
// one as each level's scene appears. Everything it presses is written down as one input timeline.
class GameBot {
  public:
    GameBot();
    // Decides and feeds this frame's input; call before the UI reads the frame.
    void Play(int64_t frame);
    // The level being played (1 to 13), 0 before the first level's scene.
    int level() const { return current; }
    // Every level bot's events so far, in frame order, in the format the --input option reads.
    nlohmann::json timeline() const;

  private:
    void Retire();

    int current = 0;
    std::unique_ptr<LevelBot> bot;
    nlohmann::json events = nlohmann::json::array();
};
