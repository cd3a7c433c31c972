#include "gameplay/ZigZagLaserView.h"

#include "foundation/DebugSystem.h"
#include "gameplay/GameplayLinks.h"
#include "gameplay/HazardSupport.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/Random.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>

namespace {
const auto reg = ComponentType<ZigZagLaserView>("ZigZagLaserView")
                     .Field("activationDistance", &ZigZagLaserView::activationDistance)
                     .Field("zigzagSegments", &ZigZagLaserView::zigzagSegments)
                     .Field("segmentLength", &ZigZagLaserView::segmentLength)
                     .Field("maxAngle", &ZigZagLaserView::maxAngle)
                     .Field("laserDuration", &ZigZagLaserView::laserDuration)
                     .Field("lineColor", &ZigZagLaserView::lineColor)
                     .Field("sortingOrder", &ZigZagLaserView::sortingOrder);

// Below this a redraw would run every frame or never wait at all.
constexpr float MIN_LASER_DURATION = 0.01f;
// Frame lengths that add up to a wait should meet it despite rounding.
constexpr double TIME_SLACK = 1e-6;
} // namespace

void ZigZagLaserView::OnStart() {
    player = HazardSupport::FindPlayer();
    if (!player) {
        DebugSystem::Instance().Log("Player not found");
        return;
    }
    zigzagSegments = std::max(0, zigzagSegments);
    LineRenderer& line = HazardSupport::UseOrAddLine(*this);
    lineRenderer = &line;
    HazardSupport::SetLineLook(line, lineColor, LINE_WIDTH, sortingOrder);
    line.useWorldSpace = true;
    line.SetPositionCount(0);
    StartRoutine(CheckDistanceAndShootLaser(this));
}

Routine ZigZagLaserView::CheckDistanceAndShootLaser(ZigZagLaserView* self) {
    for (;;) {
        // A player removed while the laser fires counts as gone away, so the laser goes out.
        const float d = self->player ? HazardSupport::DistanceXY(self->player->transform.position(),
                                                                 self->transform().position())
                                     : self->activationDistance;
        if (d < self->activationDistance && !self->isShooting) {
            self->isShooting = true;
            self->laserRoutine = self->StartRoutine(ShootZigzagLaser(self));
        } else if (d >= self->activationDistance && self->isShooting) {
            self->isShooting = false;
            self->StopRoutine(self->laserRoutine);
            if (self->lineRenderer) self->lineRenderer->SetPositionCount(0);
        }
        const double due = Time::time() + CHECK_INTERVAL;
        while (Time::time() + TIME_SLACK < due)
            co_await NextFrame{};
    }
}

Routine ZigZagLaserView::ShootZigzagLaser(ZigZagLaserView* self) {
    self->positions.assign(static_cast<size_t>(self->zigzagSegments) + 1, {});
    // Redraws keep to a schedule of game time, so they come ten times a second on average
    // instead of slipping a frame whenever a tenth of a second is not a whole number of frames.
    double due = Time::time();
    while (self->isShooting) {
        if (!GameplayLinks::IsDisplayMarketingButtons()) self->DrawZigzag();
        due += std::max(MIN_LASER_DURATION, self->laserDuration);
        while (Time::time() + TIME_SLACK < due)
            co_await NextFrame{};
    }
}

void ZigZagLaserView::DrawZigzag() {
    if (!lineRenderer) return;
    positions[0] = transform().position().xy();
    float heading = Random::Range(0.0f, 360.0f);
    for (size_t i = 1; i < positions.size(); ++i) {
        // The turns add up, so the bolt wanders instead of jittering about one line.
        heading += Random::Range(-maxAngle, maxAngle);
        const Vec2 direction{std::cos(heading * kDegToRad), std::sin(heading * kDegToRad)};
        positions[i] = positions[i - 1] + HazardSupport::NormalizedOrZero(direction) * segmentLength;
    }
    lineRenderer->SetPositions(positions);
}
