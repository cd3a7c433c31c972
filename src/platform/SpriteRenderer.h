#pragma once
#include "platform/Color.h"
#include "platform/Material.h"
#include "platform/Math.h"
#include "platform/WorldDrawable.h"

#include <string>

struct Sprite;

// A sprite from assets/sprites centred on its object. Its size in world units is `size` when set,
// otherwise the sprite's own pixels divided by `pixelsPerUnit`; the object's scale applies on top.
// A material "_Intensity" above 0 glitches it: it jitters sideways and splits into red and cyan.
class SpriteRenderer : public WorldDrawable {
  public:
    std::string sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false;
    Vec2 size{0, 0};
    float pixelsPerUnit = 64;
    Material material;

    // World size before the object's scale; zero while the sprite is missing.
    Vec2 WorldSize(const Sprite* loaded) const;
    void Draw(Renderer& renderer, const Camera2D& camera) override;
};
