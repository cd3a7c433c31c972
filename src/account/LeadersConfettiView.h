#pragma once
#include "platform/UIGraphic.h"

#include <cstdint>
#include <vector>

// Confetti over a UI panel: small neon paper strips that burst up from the bottom edge, tumble and
// fall back down. It runs on unscaled time, so it flies while the game stands still behind the panel.
class LeadersConfettiView : public UIGraphic {
  public:
    int count = 90;        // editor
    float lifetime = 2.6f; // editor, seconds
    float gravity = 900;   // editor, canvas units per second squared
    float pieceSize = 14;  // editor, canvas units

    LeadersConfettiView() { raycastTarget = false; }

    // Throws a new burst, replacing the pieces still in the air.
    void Play();
    void Stop() { pieces.clear(); }
    bool IsPlaying() const { return !pieces.empty(); }
    int aliveCount() const { return static_cast<int>(pieces.size()); }

    void OnFrame() override;
    void DrawUI(Renderer& renderer, const ScreenRect& rect, float scale) override;

  private:
    struct Piece {
        float x, y;   // share of the rectangle's width and height, from its bottom left
        float vx, vy; // canvas units per second, y up
        float angle, spin;
        float age;
        int colour;
    };
    float NextRandom(); // 0 to 1, a small generator of its own so a run repeats exactly
    std::vector<Piece> pieces;
    uint32_t state = 0x2F6E2B1u;
    float width = 1280, height = 720; // the rectangle of the last draw, in canvas units
};
