/*
 * Draws a ring that grows around an antenna, using a line renderer. SetUpWave finds the player and
 * prepares the line once at the start; each frame then checks the distance, advances currentRadius
 * and lets CreateWave redraw the ring from it. Without a player the line is never set up and the
 * frames do nothing.
 */
#include "gameplay/RadioWaveView.h"

#include "foundation/DebugSystem.h"
#include "gameplay/GameplayLinks.h"
#include "gameplay/HazardSupport.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/Time.h"

namespace {
const auto reg = ComponentType<RadioWaveView>("RadioWaveView")
                     .Field("activationDistance", &RadioWaveView::activationDistance)
                     .Field("segments", &RadioWaveView::segments)
                     .Field("waveSpeed", &RadioWaveView::waveSpeed)
                     .Field("maxRadius", &RadioWaveView::maxRadius)
                     .Field("waveWidth", &RadioWaveView::waveWidth)
                     .Field("sortingOrder", &RadioWaveView::sortingOrder)
                     .Field("waveDistortion", &RadioWaveView::waveDistortion)
                     .Field("distortionSpeed", &RadioWaveView::distortionSpeed)
                     .Field("lineColor", &RadioWaveView::lineColor);
} // namespace

bool RadioWaveView::SetUpWave() {
    player = HazardSupport::FindPlayer();
    if (!player) {
        DebugSystem::Instance().Log("Player not found");
        return false;
    }
    LineRenderer& line = HazardSupport::UseOrAddLine(*this);
    lineRenderer = &line;
    HazardSupport::SetLineLook(line, lineColor, waveWidth, sortingOrder);
    line.useWorldSpace = false;
    // One point more than there are segments lets the ring close on itself: 100 segments take 101
    // points. A negative count is cut to zero points.
    line.SetPositionCount(segments < 0 ? 0 : segments + 1);
    return true;
}

void RadioWaveView::OnStart() {
    SetUpWave();
}

void RadioWaveView::OnFrame() {
    if (GameplayLinks::IsDisplayMarketingButtons()) return;
    if (!player) return;
    if (HazardSupport::Distance(player->transform.position(), transform().position()) >= activationDistance)
        return;
    currentRadius += waveSpeed * Time::deltaTime();
    // With the defaults a ring grows for two seconds (10 units at 5 per second) before it
    // restarts.
    if (currentRadius > maxRadius) currentRadius = 0;
    CreateWave();
}

void RadioWaveView::CreateWave() {
    if (!lineRenderer) return;
    const auto t = static_cast<float>(Time::time());
    HazardSupport::DrawRing(*lineRenderer, segments, [&](int i, float) {
        // Neighbouring points differ by 0.1 radians of phase, which bends the edge into waves; the
        // time term moves those waves along the ring.
        return currentRadius + waveDistortion * std::sin(static_cast<float>(i) * 0.1f + t * distortionSpeed);
    });
}
