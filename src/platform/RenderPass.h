#pragma once
#include <functional>
#include <string>
#include <vector>

class Renderer;

// Draws the scenes as they stand: the world by sorting order through the main camera, then every
// canvas by its sorting order, each in hierarchy order. A scene's sprites are made ready before its
// first frame is drawn, and those of the scenes the game says may follow it are made meanwhile.
class RenderPass {
  public:
    static void Draw(Renderer& renderer);
    // Makes the active scene's sprites ready without drawing: the start-up's load step, so that the
    // first frame draws like any other.
    static void Prepare(Renderer& renderer);
    // The scenes that may come after the named one (the game knows its own flow).
    static void SetLikelyNextScenes(std::function<std::vector<std::string>(const std::string&)> hint);
};
