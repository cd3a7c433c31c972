#pragma once
#include "platform/Color.h"
#include "platform/Component.h"

#include <string>
#include <vector>

// Colours the boss arena with the accent of the level being fought: the arena is one scene for every
// level, so the saved level at scene start picks it. Glow lines take the accent itself. A background
// layer shows the level's own backdrop art where the level has one; otherwise it is only tinted towards
// the accent, so its own art still reads.
class ArenaAccentView : public Component {
  public:
    std::vector<Color> accentsByLevel; // editor: entry n-1 is the accent of level n
    std::vector<std::string> layers;   // editor: scene objects whose sprites (children included) are tinted
    std::vector<std::string>
        glowLines;           // editor: scene objects whose lines (children included) take the accent
    float layerTint = 0.35f; // editor: 0 leaves the layers white, 1 multiplies them by the accent
    // editor: the level's backdrop, layers.size() sprite names per level: entry (n-1) * layers.size() + i
    // is the art of layers[i] at level n; an empty name (or a short table) keeps the scene's art, tinted
    std::vector<std::string> layerSpritesByLevel;

    void OnStart() override;
    // The accent of `level`, or nothing when the table has no entry for it.
    const Color* AccentOf(int level) const;
    // The colour a background layer takes under `accent`, its own see-through amount kept.
    Color LayerColor(const Color& accent, float alpha) const;
    // The backdrop sprite of layers[layer] at `level`, or the empty text to keep the scene's.
    std::string LayerSpriteOf(int level, size_t layer) const;

  private:
    GameObject* FindNamed(const std::string& name) const;
};
