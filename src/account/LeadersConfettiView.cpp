/*
 * Simulates and draws a burst of paper strips thrown up from both lower sides of a rectangle. Play
 * creates the pieces, OnFrame moves and removes them, and DrawUI paints them. Positions are
 * fractions of the rectangle with y pointing up, while speeds are in unscaled units, so DrawUI
 * also records the width and height that the other two use for conversion.
 */
#include "account/LeadersConfettiView.h"

#include "platform/ComponentRegistry.h"
#include "platform/Renderer.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>

namespace {
const auto reg = ComponentType<LeadersConfettiView>("LeadersConfettiView")
                     .Field("count", &LeadersConfettiView::count)
                     .Field("lifetime", &LeadersConfettiView::lifetime)
                     .Field("gravity", &LeadersConfettiView::gravity)
                     .Field("pieceSize", &LeadersConfettiView::pieceSize);

// The game's neons: cyan, magenta, lime, amber.
constexpr Color COLOURS[] = {
    {0.1f, 0.94f, 1, 1}, {1, 0.17f, 0.84f, 1}, {0.62f, 1, 0.23f, 1}, {1, 0.7f, 0.12f, 1}};
constexpr float PI = 3.14159265f;
} // namespace

// Advances a linear congruential generator and divides its upper 24 bits by 2^24, giving a value
// from 0 up to but not including 1.
float LeadersConfettiView::NextRandom() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

void LeadersConfettiView::Play() {
    pieces.clear();
    pieces.reserve(static_cast<size_t>(std::max(0, count)));
    for (int i = 0; i < count; ++i) {
        const float side = NextRandom() < 0.5f ? 0.15f : 0.85f;
        // The sign aims each piece inwards: from 0.15 it flies right, from 0.85 left, at 0.1 to
        // 0.45 of its upward speed.
        const float aim = (side < 0.5f ? 1.0f : -1.0f) * (0.1f + 0.35f * NextRandom());
        const float speed = height * (1.1f + 0.5f * NextRandom());
        // The negative starting age delays a piece by up to a quarter second, so the burst does
        // not leave all at once.
        pieces.push_back({side + (NextRandom() - 0.5f) * 0.2f, 0, aim * speed, speed, NextRandom() * 2 * PI,
                          (NextRandom() - 0.5f) * 12, -0.25f * NextRandom(),
                          static_cast<int>(NextRandom() * 4) % 4});
    }
}

void LeadersConfettiView::OnFrame() {
    if (pieces.empty()) return;
    // Unscaled time keeps the confetti moving when game time is slowed or paused.
    const float dt = Time::unscaledDeltaTime();
    for (Piece& p : pieces) {
        p.age += dt;
        if (p.age < 0) continue; // staggered start
        p.vy -= gravity * dt;
        // Paper flutters: air drag caps the fall.
        p.vx *= std::pow(0.35f, dt);
        // The fall is limited to 0.45 of the height per second, for example 450 units at a height
        // of 1000.
        p.vy = std::max(p.vy, -height * 0.45f);
        p.x += p.vx * dt / std::max(width, 1.0f);
        p.y += p.vy * dt / std::max(height, 1.0f);
        p.angle += p.spin * dt;
    }
    // Pieces start at the bottom edge, so leaving below it counts only after 0.3 seconds.
    std::erase_if(pieces,
                  [this](const Piece& p) { return p.age >= lifetime || (p.age > 0.3f && p.y < -0.05f); });
}

void LeadersConfettiView::DrawUI(Renderer& renderer, const ScreenRect& rect, float scale) {
    if (scale > 0) {
        width = rect.w / scale;
        height = rect.h / scale;
    }
    for (const Piece& p : pieces) {
        if (p.age < 0) continue;
        // Opacity drops over the last half second: with a lifetime of 3, a piece aged 2.75 is
        // drawn at half strength.
        const float fade = std::clamp((lifetime - p.age) / 0.5f, 0.0f, 1.0f);
        Color c = COLOURS[p.colour];
        c.a *= fade * drawColor().a;
        const float cx = rect.x + p.x * rect.w;
        // Flips the upward y of the simulation into the downward y of the screen.
        const float cy = rect.y + (1 - p.y) * rect.h;
        // A strip seen turning: its width shrinks and grows with the tumble.
        const float hw = pieceSize * scale * 0.5f * (0.35f + 0.65f * std::fabs(std::cos(p.angle * 1.7f)));
        const float hh = pieceSize * scale * 0.28f;
        const float ca = std::cos(p.angle), sa = std::sin(p.angle);
        const auto corner = [&](float dx, float dy) {
            return Vec2{cx + dx * ca - dy * sa, cy + dx * sa + dy * ca};
        };
        renderer.FillPolygon({corner(-hw, -hh), corner(hw, -hh), corner(hw, hh), corner(-hw, hh)}, c);
    }
}
