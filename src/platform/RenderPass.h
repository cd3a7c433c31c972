#pragma once

class Renderer;

// Draws the scenes as they stand: the world by sorting order through the main camera, then every
// canvas by its sorting order, each in hierarchy order.
class RenderPass {
  public:
    static void Draw(Renderer& renderer);
};
