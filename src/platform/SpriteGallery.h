#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

#include <string>

// Lays out every sprite in assets/sprites and every animation in assets/animations on a grid
// around its object, each with its name beneath it, plus one glitching boss: the renderer's
// screenshot check. Cells are objects named "Gallery/<label>".
class SpriteGallery : public Component {
  public:
    int columns = 12;
    Vec2 cellSize{1.46f, 1.2f};
    float labelHeight = 0.17f;

    void OnStart() override;

  private:
    GameObject* Cell(int index, const std::string& label, const std::string& sprite);
};
