#pragma once
#include "platform/Color.h"
#include "platform/WorldDrawable.h"

#include <string>

// A line of text in the world, centred on its object; its height follows the camera's zoom.
class WorldText : public WorldDrawable {
  public:
    std::string text;
    float height = 0.25f; // world units
    Color color{1, 1, 1, 1};
    bool bold = false;
    void Draw(Renderer& renderer, const Camera2D& camera) override;
};
