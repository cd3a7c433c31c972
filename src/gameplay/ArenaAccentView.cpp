/*
 * Recolours the arena from tables set in the editor. OnStart reads the saved level and looks up
 * its accent first, since without one nothing is touched; then it gives each background layer its
 * level art or a tint, and last it colours the glow lines. Objects are found by name, and a
 * missing one is logged and skipped while the rest are still coloured.
 */
#include "gameplay/ArenaAccentView.h"

#include "foundation/DebugSystem.h"
#include "persistence/ProgressSystem.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/Math.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"

#include <algorithm>

namespace {
const auto reg = ComponentType<ArenaAccentView>("ArenaAccentView")
                     .Field("accentsByLevel", &ArenaAccentView::accentsByLevel)
                     .Field("layers", &ArenaAccentView::layers)
                     .Field("glowLines", &ArenaAccentView::glowLines)
                     .Field("layerTint", &ArenaAccentView::layerTint)
                     .Field("layerSpritesByLevel", &ArenaAccentView::layerSpritesByLevel);
} // namespace

// Levels count from 1 and the table from 0: with three entries, level 3 reads entry 2, while
// levels 0 and 4 give nullptr. The pointer leads into the vector, so it holds only until
// accentsByLevel is resized.
const Color* ArenaAccentView::AccentOf(int level) const {
    if (level < 1 || level > static_cast<int>(accentsByLevel.size())) return nullptr;
    return &accentsByLevel[static_cast<size_t>(level - 1)];
}

// Moves each channel from white towards the accent: at a tint of 0.35, an accent channel of 0
// gives 0.65. The clamp keeps an editor value outside 0 to 1 from overshooting.
Color ArenaAccentView::LayerColor(const Color& accent, float alpha) const {
    const float t = std::clamp(layerTint, 0.0f, 1.0f);
    return {Lerp(1, accent.r, t), Lerp(1, accent.g, t), Lerp(1, accent.b, t), alpha};
}

std::string ArenaAccentView::LayerSpriteOf(int level, size_t layer) const {
    if (level < 1 || layer >= layers.size()) return {};
    // With 2 layers, level 3 and layer 1 read entry 2 * 2 + 1 = 5.
    const size_t at = static_cast<size_t>(level - 1) * layers.size() + layer;
    return at < layerSpritesByLevel.size() ? layerSpritesByLevel[at] : std::string();
}

GameObject* ArenaAccentView::FindNamed(const std::string& name) const {
    GameObject* found = SceneManager::Instance().Find(name, true);
    if (!found) DebugSystem::Instance().Error("ArenaAccentView object not found: " + name);
    return found;
}

void ArenaAccentView::OnStart() {
    const int level = ProgressSystem::Instance().Level.Get();
    const Color* accent = AccentOf(level);
    if (!accent) {
        // The arena keeps the colours the scene gives it.
        DebugSystem::Instance().Error("ArenaAccentView has no accent for level:" + std::to_string(level));
        return;
    }
    for (size_t i = 0; i < layers.size(); ++i) {
        GameObject* layer = FindNamed(layers[i]);
        if (!layer) continue;
        std::vector<SpriteRenderer*> sprites;
        layer->GetComponentsInChildren(sprites, true);
        const std::string art = LayerSpriteOf(level, i);
        for (SpriteRenderer* sprite : sprites) {
            if (art.empty()) {
                // Only the alpha of the scene's colour is kept, so tinting again would give the
                // same result.
                sprite->color = LayerColor(*accent, sprite->color.a);
                continue;
            }
            // The level's own backdrop carries its mood: shown as drawn, at the layer's see-through.
            sprite->sprite = art;
            sprite->color = {1, 1, 1, sprite->color.a};
        }
    }
    for (const std::string& name : glowLines) {
        GameObject* glow = FindNamed(name);
        if (!glow) continue;
        std::vector<LineRenderer*> lines;
        glow->GetComponentsInChildren(lines, true);
        for (LineRenderer* line : lines) {
            // Start and end keep their own alpha, so a line that fades along its length still
            // does.
            line->startColor = {accent->r, accent->g, accent->b, line->startColor.a};
            line->endColor = {accent->r, accent->g, accent->b, line->endColor.a};
        }
    }
}
