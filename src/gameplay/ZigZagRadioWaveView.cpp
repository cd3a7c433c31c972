/*
 * Draws a rippling ring whose radius grows while the player is within range. OnStart finds the
 * player and prepares the line; each frame then advances currentRadius and rebuilds the ring from
 * it. While the marketing buttons show, or the player is missing or too far away, the frame
 * returns early, so the radius keeps its value and growth resumes from there.
 */
#include "gameplay/ZigZagRadioWaveView.h"

#include "gameplay/GameplayLinks.h"
#include "gameplay/HazardSupport.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/Time.h"

namespace {
const auto reg = ComponentType<ZigZagRadioWaveView>("ZigZagRadioWaveView")
                     .Field("activationDistance", &ZigZagRadioWaveView::activationDistance)
                     .Field("segments", &ZigZagRadioWaveView::segments)
                     .Field("waveSpeed", &ZigZagRadioWaveView::waveSpeed)
                     .Field("maxRadius", &ZigZagRadioWaveView::maxRadius)
                     .Field("waveWidth", &ZigZagRadioWaveView::waveWidth)
                     .Field("sortingOrder", &ZigZagRadioWaveView::sortingOrder)
                     .Field("waveFrequency", &ZigZagRadioWaveView::waveFrequency)
                     .Field("waveAmplitude", &ZigZagRadioWaveView::waveAmplitude)
                     .Field("lineColor", &ZigZagRadioWaveView::lineColor);
} // namespace

void ZigZagRadioWaveView::OnStart() {
    player = HazardSupport::FindPlayer();
    LineRenderer& line = HazardSupport::UseOrAddLine(*this);
    lineRenderer = &line;
    HazardSupport::SetLineLook(line, lineColor, waveWidth, sortingOrder);
    line.useWorldSpace = false;
    // A line of n segments needs n + 1 points, 101 for the default 100; a negative count gives
    // none.
    line.SetPositionCount(segments < 0 ? 0 : segments + 1);
}

void ZigZagRadioWaveView::OnFrame() {
    if (GameplayLinks::IsDisplayMarketingButtons()) return;
    if (!player) return;
    if (HazardSupport::Distance(player->transform.position(), transform().position()) > activationDistance)
        return;
    currentRadius += waveSpeed * Time::deltaTime();
    // With speed 2 and maxRadius 5, a ring takes about 2.5 seconds in range before it restarts.
    if (currentRadius > maxRadius) currentRadius = 0;
    CreateWave();
}

void ZigZagRadioWaveView::CreateWave() {
    if (!lineRenderer) return;
    const auto t = static_cast<float>(Time::time());
    // The angle enters the sine in degrees as a plain number: that is what makes the fine ripple.
    HazardSupport::DrawRing(*lineRenderer, segments, [&](int, float degrees) {
        // With currentRadius 3 and amplitude 0.2 the edge stays between 2.8 and 3.2. waveSpeed
        // sets both the growth and how fast the ripple shifts.
        return currentRadius + waveAmplitude * std::sin(degrees * waveFrequency + t * waveSpeed);
    });
}
